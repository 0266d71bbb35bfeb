#pragma once
// Fixtures of the drawing tests: each test works in a fresh temporary folder
// (atlases name their PNGs relative to the working folder, as in the game) and
// gives its files and image names a prefix of its own, because the texture
// manager keeps every name for the rest of the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture_manager.h"
#include "gl_test_context.h"
#include "png_writer.h"

namespace qvtest {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_prefix = std::string(info->test_suite_name()) + "_" + info->name() + "_";
        for (char& c : m_prefix) {
            if (c == '/') {
                c = '_';
            }
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv_drawing_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
    }

    void TearDown() override {
        if (!m_previous.empty()) {
            std::filesystem::current_path(m_previous);
        }
        if (!m_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }

    // A file or image name that no other test uses.
    std::string Unique(const std::string& base) const { return m_prefix + base; }

    static void WriteText(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    // An atlas naming `imagePath`, with the given child elements as XML text.
    static std::string AtlasText(const std::string& imagePath,
                                 const std::vector<std::string>& elements) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        text += "<TextureAtlas imagePath=\"" + imagePath + "\">\n";
        for (const std::string& element : elements) {
            text += "  " + element + "\n";
        }
        return text + "</TextureAtlas>\n";
    }

    static std::string Sprite(const std::string& name, float x, float y, float w, float h) {
        char text[256];
        std::snprintf(text, sizeof(text), "<sprite n=\"%s\" x=\"%g\" y=\"%g\" w=\"%g\" h=\"%g\"/>",
                      name.c_str(), x, y, w, h);
        return text;
    }

    CCTextureManager& Manager() { return *CCTextureManager::GetInstance(); }

    std::string m_prefix;
    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};

// Tests that need the GL context and the renderer.
class GLTest : public TempFolderTest {
protected:
    void SetUp() override {
        const std::string& failure = EnsureGLContext();
        ASSERT_TRUE(failure.empty()) << "no OpenGL context: " << failure;
        TempFolderTest::SetUp();
        m_renderer = CCRenderer::GetInstance();
        ASSERT_NE(m_renderer, nullptr);
    }

    void TearDown() override {
        // The renderer outlives the test: leave it as a screen expects it.
        if (m_renderer != nullptr) {
            m_renderer->Flush();
            m_renderer->SetLinearFilter(true);
            m_renderer->SetLighting(0);
            m_renderer->SetBlendMode(BLEND_NORMAL);
            m_renderer->EnableVertexColors(true);
        }
        TempFolderTest::TearDown();
    }

    // Loads an atlas of one picture holding the given images; returns false
    // when anything fails.
    bool LoadPictureAtlas(const std::string& base, const PngPicture& picture,
                          const std::vector<std::string>& elements) {
        const std::string png = Unique(base + ".png");
        const std::string xml = Unique(base + ".xml");
        if (!WritePng(png, picture)) {
            return false;
        }
        WriteText(xml, AtlasText(png, elements));
        return Manager().LoadAtlas(xml.c_str());
    }

    // A frame as every screen starts it.
    void BeginFrame() {
        m_renderer->Begin2D();
        m_renderer->SetBlendMode(BLEND_NORMAL);
        m_renderer->EnableVertexColors(true);
    }

    CCRenderer* m_renderer = nullptr;
};

}  // namespace qvtest
