#include "trayicon/tray_icon_list.h"

#include <algorithm>

int TTrayIconList::NextId() const {
    return entries_.empty() ? 1 : entries_.back().first + 1;
}

void TTrayIconList::Add(int id, TTrayIcon* icon) {
    entries_.emplace_back(id, icon);
}

void TTrayIconList::Remove(int id) {
    std::erase_if(entries_, [id](const auto& x) { return x.first == id; });
}

TTrayIcon* TTrayIconList::Find(WPARAM id) const {
    for (const auto& [n, icon] : entries_)
        if (static_cast<WPARAM>(n) == id)
            return icon;
    return nullptr;
}

void TTrayIconList::ForEach(const std::function<void(TTrayIcon&)>& f) {
    std::vector<int> ids;
    for (const auto& entry : entries_)
        ids.push_back(entry.first);
    for (int id : ids) // looked up again: an earlier call may have freed it
        if (TTrayIcon* icon = Find(static_cast<WPARAM>(id)))
            f(*icon);
}
