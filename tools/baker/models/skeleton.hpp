#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

// The bones of a character: a tree of named joints, each placed relative to its parent in the
// rest pose. The clips turn the joints; the skin hangs on them.
namespace Baker::Models {

/// Index of no bone: the parent of the root.
inline constexpr int kNoParent = -1;

struct Joint {
    std::string name;
    int parent = kNoParent;
    /// Where the joint sits relative to its parent's joint in the rest pose.
    glm::vec3 offset{0.0f};
};

class Skeleton final {
public:
    /// Adds a joint under the one named parentName (the root when parentName is empty) and returns
    /// its index; a parent that is not there yet makes the joint a root and says so on stderr.
    int Add(const std::string& name, const std::string& parentName, const glm::vec3& offset);
    /// The index of the joint of that name, or kNoParent.
    int Find(const std::string& name) const;
    /// Where the joint sits in the model's space in the rest pose.
    glm::vec3 RestPosition(int joint) const;

    const std::vector<Joint>& Joints() const { return joints; }

private:
    std::vector<Joint> joints;
};

} // namespace Baker::Models
