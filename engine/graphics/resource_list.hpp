#pragma once

#include <string>
#include <vector>

// The resource lists a scene loads in advance: typed CSV files whose rows give a logical name
// (column 0) and the file it stands for (column 1).
namespace Karst::Interface {

/// One row of a resource list.
struct ResourceListEntry {
    std::string key;
    std::string path;
};

/// The rows of the list at csvPath, in file order. A missing file gives no rows; rows without
/// a name or a file are left out (said on stderr unless the row is wholly blank).
std::vector<ResourceListEntry> ReadResourceList(const std::string& csvPath);

} // namespace Karst::Interface
