/*
 * Keeps the joints in a flat list linked by parent indices, finds them by name and adds up offsets
 * towards the root for rest positions.
 */
#include "tools/baker/models/skeleton.hpp"

#include <iostream>

namespace Baker::Models {

int Skeleton::Add(const std::string& name, const std::string& parentName, const glm::vec3& offset) {
    int parent = kNoParent;
    if (!parentName.empty()) {
        // Looked up before the new joint is pushed, so a parent's index is smaller than its
        // child's and no joint can become its own parent.
        parent = Find(parentName);
        if (parent == kNoParent) {
            std::cerr << "quillowby_baker: joint " << name << " names a missing parent " << parentName
                      << "; it hangs from the root instead\n";
        }
    }
    joints.push_back({name, parent, offset});
    return static_cast<int>(joints.size()) - 1;
}

int Skeleton::Find(const std::string& name) const {
    for (std::size_t i = 0; i < joints.size(); ++i) {
        // The first match wins if a name occurs twice.
        if (joints[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return kNoParent;
}

glm::vec3 Skeleton::RestPosition(int joint) const {
    glm::vec3 position(0.0f);
    // Parents always come before their children, so the walk ends at a root.
    for (int at = joint; at != kNoParent && at < static_cast<int>(joints.size());
         at = joints[static_cast<std::size_t>(at)].parent) {
        position += joints[static_cast<std::size_t>(at)].offset;
    }
    return position;
}

} // namespace Baker::Models
