#include "platform/render_list.h"

#include "platform/engine.h"

namespace engine {

RenderListEntry::RenderListEntry(Component* owner) : m_owner(owner) {
    if (Engine* e = Engine::TryGet()) e->Renderers().Add(this);
}

RenderListEntry::~RenderListEntry() {
    if (m_list) m_list->Remove(this);
}

RenderList::~RenderList() {
    for (RenderListEntry* entry : m_entries)
        entry->m_list = nullptr;
}

void RenderList::Add(RenderListEntry* entry) {
    entry->m_list = this;
    entry->m_index = m_entries.size();
    m_entries.push_back(entry);
}

void RenderList::Remove(RenderListEntry* entry) {
    // Swapped with the last: a scene switch frees thousands of renderers, each in constant time.
    RenderListEntry* last = m_entries.back();
    m_entries[entry->m_index] = last;
    last->m_index = entry->m_index;
    m_entries.pop_back();
    entry->m_list = nullptr;
}

}  // namespace engine
