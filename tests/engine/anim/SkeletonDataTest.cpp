/*
 * Checks how skeleton files are read: broken ones are refused with a message that leads to the
 * fault, skins replace what they name and inherit the rest, and the shipped files load with art
 * that fits. The first two tests build their JSON from small pieces, so each case differs from a
 * valid file in one place. The last walks the data folder and compares the proportions of each
 * checked picture with its attachment.
 */
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace engine {
namespace {

// A file that cannot be opened gives an empty string and no error, so callers have to check for
// that.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A valid file with one slot per kind of value, to be broken one way at a time.
std::string Skeleton(const std::string& bones, const std::string& slots, const std::string& rest = "") {
    // `rest` is pasted in straight after the slots, so it has to bring its own leading comma. This
    // function also hides the class of the same name within this namespace, which is why the class
    // is written `engine::Skeleton` further down.
    return R"({"bones": )" + bones + R"(, "slots": )" + slots + rest + "}";
}

// A valid base for the cases: the parent comes before its child, as the loader demands.
const std::string kBones = R"([{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}])";
const std::string kSlots =
    R"([{"name": "arm", "bone": "arm", "attachment": {"image": "art/a.svg", "width": 1, "height": 2}}])";

struct BadCase {
    const char* what;
    std::string text;
    const char* expected;  ///< a part of the error after the source name
};

TEST(SkeletonDataTest, BadFilesAreRefusedWithPathAndReason) {
    // The expected texts are fragments: some give the full path to the value, others only its tail
    // or the reason. The last case is one byte over the limit and all blanks, which is no valid
    // JSON either, so its message shows that the size is checked before the text is parsed.
    const BadCase cases[] = {
        {"not JSON", "{\"bones\": [", "not valid JSON at byte"},
        {"no bones", "{}", "bones: missing"},
        {"empty bones", Skeleton("[]", "[]"), "bones: a skeleton needs at least one bone"},
        {"parent after child", Skeleton(R"([{"name": "a", "parent": "b"}, {"name": "b"}])", "[]"),
         "bones[0].parent: no bone 'b' before this one"},
        {"bone twice", Skeleton(R"([{"name": "a"}, {"name": "a"}])", "[]"),
         "bones[1].name: bone 'a' defined twice"},
        {"typo in a key", Skeleton(R"([{"name": "a", "rotaton": 3}])", "[]"),
         "bones[0].rotaton: unknown key"},
        {"string for a number", Skeleton(R"([{"name": "a", "x": "1"}])", "[]"),
         "bones[0].x: expected a number"},
        {"huge number", Skeleton(R"([{"name": "a", "x": 1e300}])", "[]"), "bones[0].x: number out of range"},
        {"slot on no bone", Skeleton(kBones, R"([{"name": "s", "bone": "leg"}])"),
         "slots[0].bone: no bone 'leg'"},
        {"image outside data",
         Skeleton(
             kBones,
             R"([{"name": "s", "bone": "arm", "attachment": {"image": "../x.svg", "width": 1, "height": 1}}])"),
         "slots[0].attachment.image: '../x.svg' is not a relative path"},
        {"absolute image",
         Skeleton(
             kBones,
             R"([{"name": "s", "bone": "arm", "attachment": {"image": "/etc/x.svg", "width": 1, "height": 1}}])"),
         "is not a relative path"},
        {"no size", Skeleton(kBones, R"([{"name": "s", "bone": "arm", "attachment": {"image": "a.svg"}}])"),
         "slots[0].attachment.width: missing"},
        {"negative size",
         Skeleton(
             kBones,
             R"([{"name": "s", "bone": "arm", "attachment": {"image": "a.svg", "width": -1, "height": 1}}])"),
         "slots[0].attachment.width: must be positive"},
        {"bad colour", Skeleton(kBones, R"([{"name": "s", "bone": "arm", "color": "red"}])"),
         "slots[0].color: expected a colour"},
        {"skin named default", Skeleton(kBones, kSlots, R"(, "skins": {"default": {}})"),
         "skins.default: the skin \"default\""},
        {"skin on no slot", Skeleton(kBones, kSlots, R"(, "skins": {"red": {"leg": {"image": "b.svg"}}})"),
         "skins.red.leg: no slot 'leg'"},
        {"no duration", Skeleton(kBones, kSlots, R"(, "animations": {"Wave": {}})"),
         "animations.Wave.duration: missing"},
        {"key past the end",
         Skeleton(
             kBones, kSlots,
             R"(, "animations": {"Wave": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 2, "value": 1}]}}}})"),
         "animations.Wave.bones.arm.rotate[0].time: 2.000000 lies outside [0, 1.000000]"},
        {"keys out of order",
         Skeleton(
             kBones, kSlots,
             R"(, "animations": {"Wave": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}}}})"),
         "rotate[1].time: earlier than the key before it"},
        {"unknown curve",
         Skeleton(
             kBones, kSlots,
             R"(, "animations": {"Wave": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "value": 1, "curve": "bouncy"}]}}}})"),
         "rotate[0].curve: 'bouncy' is none of linear, stepped, smooth"},
        {"animated unknown bone",
         Skeleton(kBones, kSlots, R"(, "animations": {"Wave": {"duration": 1, "bones": {"leg": {}}}})"),
         "animations.Wave.bones.leg: no bone 'leg'"},
        {"nameless event",
         Skeleton(kBones, kSlots, R"(, "animations": {"Wave": {"duration": 1, "events": [{"time": 0.5}]}})"),
         "animations.Wave.events[0].name: missing"},
        {"event value mistyped",
         Skeleton(
             kBones, kSlots,
             R"(, "animations": {"Wave": {"duration": 1, "events": [{"time": 0.5, "name": "e", "int": 1.5}]}})"),
         "events[0].int: expected an integer"},
        {"too large", std::string(SkeletonData::kMaxTextBytes + 1, ' '), "larger than 4 MiB"},
    };
    for (const BadCase& c : cases) {
        const SkeletonData::LoadResult result = SkeletonData::Load(c.text, "anim/test.json");
        EXPECT_EQ(result.data, nullptr) << c.what;
        // Finding the source name at position 0 means that the message begins with it.
        EXPECT_EQ(result.error.rfind("anim/test.json: ", 0), 0u) << c.what << ": " << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.what << ": " << result.error;
    }
}

TEST(SkeletonDataTest, SkinsReplaceImagesAndInheritTheSlotFrame) {
    // The skin sets image and height but no width, so that both a replaced and an inherited value
    // can be seen: height goes from 2 to 3 and width stays 1.
    const auto result = SkeletonData::Load(
        Skeleton(kBones, kSlots, R"(, "skins": {"red": {"arm": {"image": "art/red.svg", "height": 3}}})"),
        "anim/test.json");
    ASSERT_NE(result.data, nullptr) << result.error;
    engine::Skeleton skeleton(result.data);
    EXPECT_EQ(skeleton.AttachmentOf(0)->image, "art/a.svg");
    EXPECT_TRUE(skeleton.SetSkin("red"));
    EXPECT_EQ(skeleton.AttachmentOf(0)->image, "art/red.svg");
    EXPECT_EQ(skeleton.AttachmentOf(0)->width, 1.0f) << "unset values come from the slot";
    EXPECT_EQ(skeleton.AttachmentOf(0)->height, 3.0f);
    EXPECT_FALSE(skeleton.SetSkin("blue"));
    EXPECT_EQ(skeleton.SkinName(), "red") << "an unknown skin keeps the current one";
    // "default" leads back to the slots' own attachments, though the file defines no skin of that
    // name; the loader refuses files that try to.
    EXPECT_TRUE(skeleton.SetSkin("default"));
    EXPECT_EQ(skeleton.AttachmentOf(0)->image, "art/a.svg");
}

/// Every skeleton we ship loads, and every picture it names that we draw exists with the proportions the
/// attachment gives it (the renderer fits an SVG into its frame, so a mismatch would squash the art).
TEST(SkeletonDataTest, ShippedSkeletonsLoadAndTheirArtFitsItsFrames) {
    const std::filesystem::path data = FISHING_DATA_DIR;
    // Captures the third and fourth numbers, width and height; the first two may be negative. The
    // numbers must be separated by white space, so a viewBox written with commas would be reported
    // as missing.
    const std::regex viewBox(R"re(viewBox="\s*[-\d.]+\s+[-\d.]+\s+([\d.]+)\s+([\d.]+)\s*")re");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "anim")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const auto result = SkeletonData::Load(ReadText(entry.path()), entry.path().filename().string());
        // Stops the whole test at the first file that fails to load, since the loops below need
        // its data.
        ASSERT_NE(result.data, nullptr) << result.error;
        // An ASSERT in here leaves only the lambda, so one bad picture ends its own check and the
        // remaining attachments are still looked at.
        const auto check = [&](const SkeletonData::Attachment& attachment) {
            // The fish bodies are another artist's; a missing one draws as a placeholder.
            if (attachment.image.rfind("art/fish/", 0) == 0) return;
            const std::string svg = ReadText(data / attachment.image);
            ASSERT_FALSE(svg.empty()) << entry.path().filename() << ": " << attachment.image << " is missing";
            std::smatch size;
            // The matches refer to positions inside `svg`, which therefore has to stay alive until
            // both numbers have been read.
            ASSERT_TRUE(std::regex_search(svg, size, viewBox)) << attachment.image << " has no viewBox";
            const double artAspect = std::stod(size[1]) / std::stod(size[2]);
            // The tolerance is 3 % of the picture's own proportion: art of 200 x 100 has 2.0, so
            // its frame may lie between 1.94 and 2.06. The division is sound because the loader
            // refuses sizes that are not positive.
            EXPECT_NEAR(artAspect, attachment.width / attachment.height, 0.03 * artAspect)
                << attachment.image;
        };
        for (const auto& slot : result.data->Slots())
            if (slot.hasAttachment) check(slot.attachment);
        // Skins are checked apart from the slots, as they may bring in other pictures and other
        // sizes. Entries with an empty image name nothing to compare and are passed over.
        for (const auto& skin : result.data->Skins())
            for (const auto& attachment : skin.attachments)
                if (!attachment.image.empty()) check(attachment);
    }
    // With no files found the loop would check nothing and the test would pass, so a wrong or
    // empty folder has to fail here.
    EXPECT_GT(files, 0) << "no skeleton files under " << data;
}

}  // namespace
}  // namespace engine
