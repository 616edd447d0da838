#pragma once

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace PlistTree {

// The level of the deepest node of a tree that libplist built (the top is level 0), walked
// without recursion, so that it can measure trees deeper than the stack allows.
inline int depth(plist_t root)
{
    int deepest = 0;
    std::vector<std::pair<plist_t, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level);
        if (plist_get_node_type(node) == PLIST_ARRAY) {
            for (uint32_t i = 0; i < plist_array_get_size(node); ++i)
                pending.emplace_back(plist_array_get_item(node, i), level + 1);
        } else if (plist_get_node_type(node) == PLIST_DICT) {
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            for (plist_t value = nullptr; iterator;) {
                // Keys are not asked for: reading one is what aborts on U+0000.
                plist_dict_next_item(node, iterator, nullptr, &value);
                if (!value)
                    break;
                pending.emplace_back(value, level + 1);
            }
            std::free(iterator);
        }
    }
    return deepest;
}

} // namespace PlistTree
