#include "game/element/placement_reader.hpp"

#include "engine/data/xml_nesting.hpp"
#include "engine/platform/text_file.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tinyxml.h>
#include <vector>

namespace {

constexpr const char* kObjectFolder = "Resource/XML/ObjectPlacement/stage";
constexpr const char* kObjectFileEnd = "_object_placement.xml";
constexpr const char* kMaterialFileEnd = "_material_placement.xml";
constexpr const char* kCharacterFolder = "Resource/XML/CharacterPlacement/stage";
constexpr const char* kCharacterFileEnd = "_character.xml";
constexpr const char* kCheckPointFolder = "Resource/XML/CheckPointPlacement/check_point_placement_";
constexpr const char* kCheckPointFileEnd = ".xml";
// Real placement files have under 100 rows; thousands of pieces at one spot overwhelm the physics.
constexpr int kMaxRows = 1000;

// The element names of one kind of placement file: the document's root and its rows.
struct PlacementFormat {
    const char* root;
    const char* row;
};

constexpr PlacementFormat kObjectFormat{"ObjectData", "ObjectPlacement"};
constexpr PlacementFormat kCharacterFormat{"CharacterData", "CharacterPlacement"};
constexpr PlacementFormat kCheckPointFormat{"CheckPointData", "CheckPointPlacement"};

// The only flag text that means yes; "True" or "1" mean no.
constexpr std::string_view kTrueText = "true";

/// The leading whole number of `text` as the standard atoi reads it (0 when there is none),
/// held to the 32-bit range where atoi itself would be undefined.
std::int32_t ReadInteger(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

/// The numbers of a whitespace-separated list, read as the standard stream reads a double, up
/// to the first text that is no number.
std::vector<double> ReadNumberList(const char* text) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    std::vector<double> numbers;
    for (double number = 0.0; stream >> number;) {
        numbers.push_back(number);
    }
    return numbers;
}

/// A double narrowed to float; values beyond the float range stop at its largest value.
float NarrowToFloat(double value) {
    constexpr double kLargestFloat = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLargestFloat, kLargestFloat));
}

std::string TagName(const char* name) {
    return std::string("<") + name + ">";
}

// Reads the child elements of one row element and keeps note of what the row lacks.
class RowFields final {
public:
    explicit RowFields(const TiXmlElement& rowElement) : row(rowElement) {}

    /// The text of the first child named `name`; empty when it has none.
    std::string Text(const char* name) {
        const TiXmlElement* child = Child(name);
        return TextOf(child);
    }

    /// The texts of the first child named `name` and of every later sibling of that name.
    std::vector<std::string> Texts(const char* name) {
        std::vector<std::string> texts;
        for (const TiXmlElement* child = Child(name); child != nullptr;
             child = child->NextSiblingElement(name)) {
            texts.push_back(TextOf(child));
        }
        return texts;
    }

    std::int32_t Integer(const char* name) {
        const TiXmlElement* child = Child(name);
        return ReadInteger(TextOf(child).c_str());
    }

    bool Flag(const char* name) {
        const TiXmlElement* child = Child(name);
        return child != nullptr && TextOf(child) == kTrueText;
    }

    /// The first `count` numbers of the child's list; missing ones are 0.
    template <std::size_t count>
    std::array<float, count> Numbers(const char* name) {
        const TiXmlElement* child = Child(name);
        const std::vector<double> numbers = ReadNumberList(TextOf(child).c_str());
        if (child != nullptr && numbers.size() < count) {
            shortLists.push_back(TagName(name) + " holds " + std::to_string(numbers.size()) + " of " +
                                 std::to_string(count) + " numbers");
        }
        std::array<float, count> values{};
        for (std::size_t i = 0; i < std::min(count, numbers.size()); ++i) {
            values[i] = NarrowToFloat(numbers[i]);
        }
        return values;
    }

    const std::vector<std::string>& MissingChildren() const { return missingChildren; }
    const std::vector<std::string>& ShortLists() const { return shortLists; }

private:
    const TiXmlElement* Child(const char* name) {
        const TiXmlElement* child = row.FirstChildElement(name);
        if (child == nullptr) {
            missingChildren.push_back(TagName(name));
        }
        return child;
    }

    static std::string TextOf(const TiXmlElement* element) {
        const char* text = element != nullptr ? element->GetText() : nullptr;
        return text != nullptr ? text : "";
    }

    const TiXmlElement& row;
    std::vector<std::string> missingChildren;
    std::vector<std::string> shortLists;
};

std::string JoinedWithCommas(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : ", ") + part;
    }
    return joined;
}

/// Parses the file into `document`; false, with a message, when there is no XML to read.
bool ParseFile(const std::filesystem::path& file, TiXmlDocument& document) {
    std::string problem;
    const std::optional<std::string> text = Karst::Platform::ReadTextFile(file, problem);
    if (!text) {
        std::cerr << file.string() << ": placement file " << problem << "; no rows\n";
        return false;
    }
    if (const std::optional<int> line = LineNestedTooDeep(*text)) {
        std::cerr << file.string() << ":" << *line << ": elements nested deeper than " << kXmlNestingLimit
                  << "; no rows\n";
        return false;
    }
    document.Parse(text->c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) {
        std::cerr << file.string() << ":" << document.ErrorRow() << ": not readable as XML ("
                  << document.ErrorDesc() << "); no rows\n";
        return false;
    }
    return true;
}

/// Every row element of the file turned into a row by `readRow`, in document order; rows that
/// lack a child are left out.
template <typename Row, typename ReadRow>
std::vector<Row> ReadPlacementFile(const std::filesystem::path& file, const PlacementFormat& format,
                                   ReadRow readRow) {
    std::vector<Row> rows;
    TiXmlDocument document;
    if (!ParseFile(file, document)) {
        return rows;
    }
    const TiXmlElement* root = document.FirstChildElement(format.root);
    if (root == nullptr) {
        std::cerr << file.string() << ": no " << TagName(format.root) << " element; no rows\n";
        return rows;
    }
    int rowNumber = 0;
    for (const TiXmlElement* element = root->FirstChildElement(format.row); element != nullptr;
         element = element->NextSiblingElement(format.row)) {
        ++rowNumber;
        const std::string where = file.string() + ": row " + std::to_string(rowNumber) + " (line " +
                                  std::to_string(element->Row()) + ")";
        if (rowNumber > kMaxRows) {
            std::cerr << where << ": more than " << kMaxRows << " rows; the rest are ignored\n";
            break;
        }
        RowFields fields(*element);
        Row row = readRow(fields);
        if (!fields.MissingChildren().empty()) {
            std::cerr << where << " lacks " << JoinedWithCommas(fields.MissingChildren())
                      << "; row skipped\n";
            continue;
        }
        if (!fields.ShortLists().empty()) {
            std::cerr << where << ": " << JoinedWithCommas(fields.ShortLists())
                      << "; the missing numbers read as 0\n";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

ObjectPlacementRow ReadObjectRow(RowFields& fields) {
    ObjectPlacementRow row;
    row.type = fields.Text("ObjectType");
    row.resourcePaths = fields.Texts("ObjectResourcePath");
    row.polygonPath = fields.Text("ObjectPolygonDataPath");
    row.layer = fields.Integer("ObjectLayer");
    const auto position = fields.Numbers<3>("ObjectPosition");
    row.x = position[0];
    row.y = position[1];
    row.z = position[2];
    return row;
}

CharacterPlacementRow ReadCharacterRow(RowFields& fields) {
    CharacterPlacementRow row;
    row.type = fields.Text("CharacterType");
    row.layer = fields.Integer("CharacterLayer");
    const auto position = fields.Numbers<3>("CharacterPosition");
    row.x = position[0];
    row.y = position[1];
    row.z = position[2];
    row.wanders = fields.Flag("CharacterWanderTypeCheckFlag");
    row.jumps = fields.Flag("CharacterJumpTypeCheckFlag");
    return row;
}

CheckPointPlacementRow ReadCheckPointRow(RowFields& fields) {
    CheckPointPlacementRow row;
    row.type = fields.Integer("Type");
    const auto position = fields.Numbers<3>("Position");
    row.x = position[0];
    row.y = position[1];
    row.z = position[2];
    const auto size = fields.Numbers<2>("Size");
    row.width = size[0];
    row.height = size[1];
    row.depthLevel = fields.Integer("DepthLevel");
    return row;
}

std::filesystem::path StageFile(const std::filesystem::path& dataRoot, const char* folder,
                                std::int32_t stageNumber, const char* fileEnd) {
    return dataRoot / (folder + std::to_string(stageNumber) + fileEnd);
}

} // namespace

PlacementFilePaths PlacementFilesOfStage(std::int32_t stageNumber, const std::filesystem::path& dataRoot) {
    return {StageFile(dataRoot, kObjectFolder, stageNumber, kObjectFileEnd),
            StageFile(dataRoot, kObjectFolder, stageNumber, kMaterialFileEnd),
            StageFile(dataRoot, kCharacterFolder, stageNumber, kCharacterFileEnd),
            StageFile(dataRoot, kCheckPointFolder, stageNumber, kCheckPointFileEnd)};
}

std::vector<ObjectPlacementRow> ReadObjectPlacementFile(const std::filesystem::path& file) {
    return ReadPlacementFile<ObjectPlacementRow>(file, kObjectFormat, ReadObjectRow);
}

std::vector<CharacterPlacementRow> ReadCharacterPlacementFile(const std::filesystem::path& file) {
    return ReadPlacementFile<CharacterPlacementRow>(file, kCharacterFormat, ReadCharacterRow);
}

std::vector<CheckPointPlacementRow> ReadCheckPointPlacementFile(const std::filesystem::path& file) {
    return ReadPlacementFile<CheckPointPlacementRow>(file, kCheckPointFormat, ReadCheckPointRow);
}

StagePlacements ReadStagePlacements(std::int32_t stageNumber, const std::filesystem::path& dataRoot) {
    const PlacementFilePaths files = PlacementFilesOfStage(stageNumber, dataRoot);
    StagePlacements placements;
    placements.objects = ReadObjectPlacementFile(files.objects);
    placements.materials = ReadObjectPlacementFile(files.materials);
    placements.characters = ReadCharacterPlacementFile(files.characters);
    placements.checkPoints = ReadCheckPointPlacementFile(files.checkPoints);
    return placements;
}
