/*
 * Checks the two steps that settle which SDL renderer draws. Make works from the user's setting
 * and the list of drivers offered, before any OpenGL name is known; AfterGl works from the name
 * OpenGL gives for its renderer and can send drawing to the software one. Both return a
 * RendererChoice whose empty driver leaves SDL to decide, with a message for the log. The tables
 * look for a fragment of that message, so wording outside the fragment can change without breaking
 * a row.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(RendererChoiceTest, TheUsersSettingWinsThenOpenGlEs2ThenSdlsOwnOrder) {
    const std::vector<std::string> all{"opengl", "opengles2", "software"};
    const std::vector<std::string> noEs{"opengl", "software"};
    const std::vector<std::string> softwareOnly{"software"};
    struct Case {
        const char* what;
        const char* setting;
        // Refers to the vectors above, which therefore have to stay alive as long as the table.
        const std::vector<std::string>& available;
        const char* driver;  ///< asked for by name; empty leaves it to SDL
        // The driver that should result even when none is asked for by name: with no setting and
        // opengl, software on offer, driver stays empty and this is opengl, the first of the list.
        // A user's spelling is kept, so OpenGL comes back as OpenGL.
        const char* expected;
        bool openGl;
        bool warning;
        const char* message;
    };
    const Case cases[] = {
        {"set by the user", "software", all, "", "software", false, false,
         "software, as SDL_RENDER_DRIVER asks"},
        {"set, in another case", "OpenGL", all, "", "OpenGL", true, false, "as SDL_RENDER_DRIVER asks"},
        {"set to a driver not here", "direct3d", all, "opengles2", "opengles2", true, true,
         "SDL_RENDER_DRIVER='direct3d' is not one of the drivers here (opengl, opengles2, software); "
         "opengles2"},
        {"GLES2 offered", "", all, "opengles2", "opengles2", true, false,
         "opengles2, the fastest one offered"},
        {"GLES2 not offered", "", noEs, "", "opengl", true, false, "no opengles2 among opengl, software"},
        {"nothing but software", "", softwareOnly, "", "software", false, false, "no opengles2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RendererChoice choice = RendererChoice::Make(c.setting, c.available);
        EXPECT_EQ(choice.driver, c.driver);
        EXPECT_EQ(choice.expected, c.expected);
        EXPECT_EQ(choice.openGl, c.openGl);
        EXPECT_EQ(choice.warning, c.warning);
        EXPECT_NE(choice.message.find(c.message), std::string::npos) << choice.message;
    }
}

TEST(RendererChoiceTest, OpenGlRasterisedOnTheCpuGivesWayToTheSoftwareRendererUnlessTheUserNamedADriver) {
    // One byte over the limit, the shortest name that has to be turned down for its length.
    const std::string tooLong(RendererChoice::kLongestGlRenderer + 1, 'l');
    struct Case {
        const char* what;
        const char* setting;
        std::string glRenderer;
        bool software;
        bool warning;
        const char* message;
    };
    const Case cases[] = {
        {"llvmpipe", "", "llvmpipe (LLVM 15.0.6, 256 bits)", true, false,
         "OpenGL here is 'llvmpipe (LLVM 15.0.6, 256 bits)', drawn on the CPU"},
        {"llvmpipe through GL ES", "", "llvmpipe (LLVM 11.0.1, 128 bits)", true, false, "software draws"},
        {"softpipe", "", "softpipe", true, false, "'softpipe'"},
        {"swrast, in capitals", "", "SWRAST", true, false, "drawn on the CPU"},
        {"older Mesa's swrast", "", "Mesa X11 Software Rasterizer", true, false, "drawn on the CPU"},
        {"a GPU", "", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, false, "a GPU's: OpenGL draws"},
        {"another GPU", "", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false, false, "a GPU's"},
        {"llvmpipe, the user named opengles2", "opengles2", "llvmpipe (LLVM 15.0.6, 256 bits)", false, false,
         "as SDL_RENDER_DRIVER asks"},
        {"no name read", "", "", false, true, "(0 bytes) cannot be read"},
        {"garbage", "", std::string("llvm\x01pipe\xff", 10), false, true, "cannot be read"},
        {"too long", "", tooLong, false, true, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RendererChoice choice = RendererChoice::AfterGl(c.setting, c.glRenderer);
        EXPECT_EQ(choice.driver, c.software ? "software" : "");
        EXPECT_EQ(choice.expected, c.software ? "software" : "");
        // False in every row, even where a GPU goes on drawing with OpenGL, so after this step the
        // flag says nothing about which renderer is in use.
        EXPECT_FALSE(choice.openGl);
        // Wrapped in a string_view to test the text, since comparing the bare pointer would not
        // tell an empty setting from a filled one. Only the row naming opengles2 has one, and
        // there llvmpipe stays in use.
        EXPECT_EQ(choice.cpuGlKept, !std::string_view(c.setting).empty())
            << "kept on the CPU only where the user asked";
        EXPECT_EQ(choice.warning, c.warning);
        EXPECT_NE(choice.message.find(c.message), std::string::npos) << choice.message;
        EXPECT_LT(choice.message.size(), 200u) << choice.message;
    }
}

TEST(RendererChoiceTest, ALongSettingIsShortenedInTheMessage) {
    const std::vector<std::string> drivers{"software"};
    // No driver matches 10000 letters, so the warning has to quote the setting; the bound below
    // holds only if the quote is cut.
    const RendererChoice choice = RendererChoice::Make(std::string(10000, 'x'), drivers);
    EXPECT_TRUE(choice.warning);
    EXPECT_LT(choice.message.size(), 200u) << choice.message;
}

}  // namespace
}  // namespace engine
