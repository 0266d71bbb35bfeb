// The main menu and the mission screen as their draw queues record them, and
// which difficulties start the MP3 track.
#include <optional>

#include "app_fixture.h"
#include "drawing/drawn_quads.h"
#include "engine/bitmap_font.h"
#include "platform/dshow.h"

namespace apptest {
namespace {

using qvtest::Img;
using qvtest::Step;
using qvtest::Text;

// Looks an image up by name through the texture manager's single instance, so expected steps can
// hold the same image pointers that the screens hand to the draw queue.
CCImage* Named(const char* name) {
    return CCTextureManager::GetInstance()->GetImage(name);
}

class MenuDrawingTest : public AppTest {
protected:
    // The early return keeps a failed base setup from reaching m_app; the cursor is put at (-77,
    // 66) so its quad is told apart as the frame's last step, and the size-30 font reads every
    // text these screens draw.
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure()) return;
        m_app->m_cursorX = -77.0f;
        m_app->m_cursorY = 66.0f;
        m_draws.emplace();
        m_big.emplace(30.0f);
    }
    void TearDown() override {
        // The recording is dropped before the app's music and renderer are touched and before the
        // base teardown runs.
        m_draws.reset();
        if (m_app) {
            // Releasing the music leaves no graph alive, which the track test asserts at the start
            // of each of its cases.
            m_app->m_music.Release();
            // These screens draw with nearest filtering; leave the renderer
            // as the next test's screen expects it.
            CCRenderer::GetInstance()->SetLinearFilter(true);
        }
        AppTest::TearDown();
    }
    void DrawFrame() {
        // Clearing first makes indices and size() count this frame's draws only.
        m_draws->Clear();
        m_app->Draw();
    }

    std::optional<qvtest::RecordedDraws> m_draws;
    std::optional<CCBitmapFont> m_big;
};

TEST_F(MenuDrawingTest, MainMenuIsItsPictureAndTheCursor) {
    DrawFrame();
    // ExpectSteps matches from index 0 and returns the index after the last matched step, so
    // comparing it with size() proves nothing follows the cursor.
    const size_t end = qvtest::ExpectSteps(
        *m_draws, *m_big, 0, {Img(Named("menu_1_1"), 0, 0), Img(Named("mouse"), -77, 66)},
        "main menu");
    EXPECT_EQ(end, m_draws->size());
}

TEST_F(MenuDrawingTest, MissionScreenTitleLockAndDifficulties) {
    const struct {
        int mission;
        int unlocked;
        const char* title;
        bool locked;
    } cases[] = {
        {0, 0, "Mission 1", false}, {1, 0, "Mission 2", true}, {2, 4, "Mission 3", false},
        {3, 3, "Mission 4", false}, {4, 3, "Mission 5", true},
    };
    m_app->m_screenState = SCREEN_MISSION_SELECT;
    CCGameWorld& world = World();
    CCImage* plate = world.m_buttonImages[0];
    for (const auto& c : cases) {
        world.m_mission = c.mission;
        world.m_unlockedMissions = c.unlocked;
        DrawFrame();
        // Find gives the index of the frame's first draw of that image, or a negative value when
        // it was not drawn.
        const int frame = m_draws->Find(world.m_frameImage);
        ASSERT_GE(frame, 0) << c.title;
        std::vector<Step> steps;
        size_t first = static_cast<size_t>(frame);
        if (c.locked) {
            // "Locked" lies on the thumbnail, under the frame.
            steps.push_back(Text("Locked", -38, 0));
            // Matching starts six draws back, the length of "Locked", and is clamped at 0 so a
            // frame found early never gives a negative start.
            first = frame >= 6 ? static_cast<size_t>(frame - 6) : 0;
        } else {
            // Without the lock, nothing drawn before the frame may read as text.
            for (int i = 0; i < frame; ++i) {
                EXPECT_EQ(qvtest::ReadText(*m_draws, *m_big, i).text, "")
                    << c.title << ": a text under the frame";
            }
        }
        const std::vector<Step> common = {
            Img(world.m_frameImage, 0, 0),
            Img(world.m_arrowHeadImages[0], -390, 0),
            Img(world.m_arrowHeadImages[1], 390, 0),
            Img(plate, -300, -300),
            Text("Back", -330, -288),
        };
        steps.insert(steps.end(), common.begin(), common.end());
        if (c.locked) {
            // A locked mission shows three disabled buttons at the difficulty places instead of
            // plates with labels.
            for (float x : {-100.0f, 100.0f, 300.0f}) {
                steps.push_back(Img(Named("button_disable"), x, -300));
            }
        } else {
            const std::vector<Step> open = {
                Img(plate, -100, -300),   Text("Easy", -129, -288), Img(plate, 100, -300),
                Text("Normal", 57, -288), Img(plate, 300, -300),    Text("Hard", 270, -288),
            };
            steps.insert(steps.end(), open.begin(), open.end());
        }
        steps.push_back(Img(world.m_buttonImages[2], 10, 287));
        steps.push_back(Text(c.title, -65, 300));
        steps.push_back(Img(Named("mouse"), -77, 66));
        const size_t end = qvtest::ExpectSteps(*m_draws, *m_big, first, steps, c.title);
        EXPECT_EQ(end, m_draws->size()) << c.title;
    }
    // The world outlives this test, so the mission and unlock count go back to zero for later
    // tests.
    world.m_mission = 0;
    world.m_unlockedMissions = 0;
}

// Normal and Hard start the MP3 track besides the looping music that every
// difficulty asks for; Easy leaves it off.
TEST_F(MenuDrawingTest, NormalAndHardStartTheTrackEasyDoesNot) {
    const struct {
        float x;
        bool track;
    } cases[] = {{-100, false}, {100, true}, {300, true}};
    for (const auto& c : cases) {
        // Each case starts with no live graph, so the graphs counted after the click come from
        // that click alone.
        m_app->m_music.Release();
        ASSERT_TRUE(platform::LiveGraphs().empty());
        m_app->m_screenState = SCREEN_MISSION_SELECT;
        ClickAt(c.x, -300);
        ASSERT_EQ(m_app->m_screenState, SCREEN_GET_READY) << c.x;
        const std::vector<platform::GraphInfo> graphs = platform::LiveGraphs();
        if (c.track) {
            ASSERT_EQ(graphs.size(), 1u) << c.x;
            EXPECT_EQ(graphs[0].file, "backmusic0.mp3");
        } else {
            EXPECT_TRUE(graphs.empty()) << c.x;
        }
    }
}

}  // namespace
}  // namespace apptest
