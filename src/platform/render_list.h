#pragma once
// Every renderer and light that exists while an engine runs, so the window backend finds what to draw
// without walking the world. A component joins when it is made (templates and inactive objects too: the
// backend checks each one's state as it draws) and leaves when it is freed.
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class RenderList;

// A drawable component's place in the engine's list: a member of the component, made with it.
class RenderListEntry {
public:
    explicit RenderListEntry(Component* owner);
    RenderListEntry(const RenderListEntry&) = delete;
    RenderListEntry& operator=(const RenderListEntry&) = delete;
    ~RenderListEntry();

private:
    friend class RenderList;
    Component* m_owner;
    RenderList* m_list = nullptr;
    size_t m_index = 0;
};

class RenderList {
public:
    RenderList() = default;
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;
    ~RenderList();  // components that outlive the engine leave it here

    size_t Size() const { return m_entries.size(); }
    // In no particular order: the backend sorts what it draws.
    Component* At(size_t index) const { return m_entries[index]->m_owner; }

private:
    friend class RenderListEntry;
    void Add(RenderListEntry* entry);
    void Remove(RenderListEntry* entry);

    std::vector<RenderListEntry*> m_entries;
};

}  // namespace engine
