#pragma once
// One game per data folder: an advisory lock (flock) on "<folder>/scullery.lock", held for the whole run
// and let go by the system when the process ends, however it ends.
#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
public:
    // Tries to take the folder's lock (creating the folder and the lock file as needed). On read-only
    // storage without a lock file the folder itself is locked.
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool Held() const { return m_fd >= 0; }  // this process holds the folder
    bool HeldElsewhere() const { return m_heldElsewhere; }
    // Another process's id, when it holds the folder and wrote it down; else 0.
    long OtherProcess() const { return m_otherProcess; }
    // Why the lock could not be taken when neither this process nor another holds it.
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
    long m_otherProcess = 0;
    std::string m_error;
};

}  // namespace engine
