#pragma once
// A test hook, not a feature: it kills this process at a chosen write or sync of the player's files, so
// that a test can prove every action survives a kill at any of them (docs/storage.md, "Kill points").
//
// It is off unless the environment holds SCULLERY_KILL_AT_WRITE=N when the program starts; then nothing
// is counted until Arm() (the automation script's `arm-kill`), and from there the Nth write or sync is
// not made: the process raises SIGKILL instead. N = 0 counts without killing. With
// SCULLERY_WRITE_TRACE=FILE each counted event is appended to FILE as a line "<n> <event> <file>", and
// "arm" marks each Arm(), so a test can read how many kill points an action has and in which order its
// writes reach the disk. Off, each write path pays one test of a flag.
#include <string_view>

namespace engine {

class KillAtWrite {
public:
    // What reaches the disk. Store events come from the preference store's SQLite files, file events
    // from WriteFileAtomically.
    enum class Event { StoreWrite, StoreSync, StoreTruncate, FileWrite, FileSync, Rename, FolderSync };

    // The one hook of the process: the environment is read on the first call (at start-up, when the
    // preference store opens).
    static KillAtWrite& Get();

    bool Enabled() const { return m_enabled; }
    // Starts counting from zero. False when the hook is off (the environment did not switch it on).
    bool Arm();
    void Disarm() { m_armed = false; }

    // Called just before each write or sync of a player's file; file names the file written.
    void Before(Event event, std::string_view file) {
        if (m_armed) Count(event, file);
    }

    static const char* Name(Event event);

private:
    KillAtWrite();
    void Count(Event event, std::string_view file);
    void Trace(std::string_view line);

    bool m_enabled = false;
    bool m_armed = false;
    long m_killAt = 0;  // 0: count only
    long m_count = 0;   // events since Arm()
    int m_trace = -1;   // descriptor of SCULLERY_WRITE_TRACE, or -1
};

}  // namespace engine
