/*
 * Keeps number and pointer pairs in one vector, made on first use, and finds an icon by a linear
 * scan. The pointers are borrowed, so an icon must be removed before it is gone.
 */
#include "trayicon/tray_icon_list.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, TTrayIcon*>>& Entries() {
    static std::vector<std::pair<int, TTrayIcon*>> entries;
    return entries;
}

} // namespace

// With 1, 2 and 3 listed, removing 2 still gives 4 next, but removing 3 gives 3 again.
int TTrayIconList::NextId() {
    return Entries().empty() ? 1 : Entries().back().first + 1;
}

void TTrayIconList::Add(int id, TTrayIcon* icon) {
    Entries().emplace_back(id, icon);
}

void TTrayIconList::Remove(int id) {
    auto& e = Entries();
    e.erase(std::remove_if(e.begin(), e.end(), [id](const auto& x) { return x.first == id; }),
            e.end());
}

TTrayIcon* TTrayIconList::Find(WPARAM id) {
    for (const auto& [n, icon] : Entries())
        if (static_cast<WPARAM>(n) == id)
            return icon;
    return nullptr;
}

void TTrayIconList::ForEach(const std::function<void(TTrayIcon&)>& f) {
    std::vector<int> ids;
    for (const auto& entry : Entries())
        ids.push_back(entry.first);
    for (int id : ids) // looked up again: an earlier call may have freed it
        if (TTrayIcon* icon = Find(static_cast<WPARAM>(id)))
            f(*icon);
}
