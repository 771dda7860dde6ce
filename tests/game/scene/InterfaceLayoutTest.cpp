#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/scene/InterfaceLayout.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using game::InterfaceLook;

/// A data folder with one layout file "ui/panel.json", and the log lines written meanwhile.
class InterfaceLayoutTest : public ::testing::Test {
protected:
    InterfaceLayoutTest() {
        engine::Log::Force(true);
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    ~InterfaceLayoutTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
    }
    void Write(const std::string& text) {
        std::filesystem::create_directories(folder.File("ui"));
        std::ofstream(folder.File("ui/panel.json")) << text;
    }

    tests::TempFolder folder;
    engine::Resources resources{folder.File("")};
    std::string logged;
};

TEST_F(InterfaceLayoutTest, AnElementChangesOnlyWhatItNamesOfItsBase) {
    Write(
        R"({"Total": {"anchor": [0.5, 0.58], "fontSize": 102.4, "color": "#5A3214FF", "label": {"key": "k"}}})");
    InterfaceLook::Button base;
    base.face.size = {300.0f, 110.0f};
    base.face.image = "green.svg";
    base.label.margin = 18.0f;
    game::InterfaceLayout layout(resources, "panel");
    const InterfaceLook::Button total = layout.Button("Total", base);
    layout.Finish();
    EXPECT_EQ(logged, "");
    EXPECT_EQ(total.face.anchor, (engine::Vec2{0.5f, 0.58f}));
    EXPECT_FLOAT_EQ(total.face.fontSize, 102.4f);
    EXPECT_EQ(total.face.color, (engine::Color{0x5A, 0x32, 0x14, 0xFF}));
    EXPECT_EQ(total.face.size, base.face.size);
    EXPECT_EQ(total.face.image, "green.svg");
    EXPECT_EQ(total.label.key, "k");
    EXPECT_FLOAT_EQ(total.label.margin, 18.0f);
}

TEST_F(InterfaceLayoutTest, ABadValueIsRefusedWithTheFileAndItsPathAndTheBaseIsKept) {
    struct Case {
        const char* element;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"anchor": [9, 0.5]})",
         "config ui/panel.json.Total.anchor: 9 is outside [-4, 4], using the default"},
        {R"({"size": [0, 10]})",
         "config ui/panel.json.Total.size: 0 is outside [1, 4000], using the default"},
        {R"({"count": 1000})",
         "config ui/panel.json.Total.count: 1000 is outside [0, 100], using the default"},
        {R"({"color": [1, 2, 3, 4]})",
         "config ui/panel.json.Total.color: expected a colour \"#rrggbbaa\", using the default"},
        {R"({"color": "#12345G78"})",
         "config ui/panel.json.Total.color: expected a colour \"#rrggbbaa\", using the default"},
        {R"({"anchr": [0.5, 0.5]})", "config ui/panel.json.Total.anchr: unknown key, ignored"},
    };
    for (const Case& c : cases) {
        Write(std::string(R"({"Total": )") + c.element + "}");
        logged.clear();
        game::InterfaceLayout layout(resources, "panel");
        const InterfaceLook::Element total = layout.Element("Total", {});
        EXPECT_EQ(logged, std::string(c.logged) + "\n") << c.element;
        const InterfaceLook::Element defaults;
        EXPECT_EQ(total.anchor, defaults.anchor) << c.element;
        EXPECT_EQ(total.size, defaults.size) << c.element;
        EXPECT_EQ(total.count, defaults.count) << c.element;
        EXPECT_EQ(total.color, defaults.color) << c.element;
    }
}

TEST_F(InterfaceLayoutTest, AMissingFileOrElementAndAnElementNoBuilderAskedForAreLogged) {
    {
        game::InterfaceLayout layout(resources, "panel");
        (void)layout.Element("Total", {});
    }
    EXPECT_EQ(logged,
              "ui/panel.json: missing or not a JSON object, its elements take the shared look\n"
              "config ui/panel.json.Total: missing, using the default\n");
    Write(R"({"Total": {}, "Extra": {}})");
    logged.clear();
    game::InterfaceLayout layout(resources, "panel");
    (void)layout.Element("Total", {});
    layout.Finish();
    EXPECT_EQ(logged, "config ui/panel.json.Extra: unknown key, ignored\n");
}

}  // namespace
