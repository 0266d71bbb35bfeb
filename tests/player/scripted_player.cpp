#include "player/scripted_player.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "app/cc_game_app.h"
#include "app/cc_world_lists.h"
#include "enemies/cc_enemy_0_list.h"
#include "engine/renderer.h"
#include "platform/window.h"
#include "platform/window_sdl.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"
#include "world/cc_world_flag.h"
#include "world/game_random.h"

namespace qvplayer {

namespace {

constexpr char kClassName[] = "OpenGL";
constexpr DWORD kMenuFrameMs = 16;

constexpr ScreenPoint kDifficulty[3] = {button::kEasy, button::kNormal, button::kHard};

// The menu buttons of a pad, from its centre: the build buttons of the
// family's six kinds, then sell and upgrade.
constexpr float kBuildOffsets[6][2] = {{-45, 30},  {0, 30},  {45, 30},
                                       {-45, -30}, {0, -30}, {45, -30}};
constexpr float kSellOffset[2] = {0, -40};
constexpr float kUpgradeOffset[2] = {0, 40};

// The pad with that number on the current map, from either list.
CCPadRecord* FindPad(CCGameWorld& world, int padId, CCPadList** list) {
    for (CCPadList* pads : {&CurrentPads(world), &CurrentPads2(world)}) {
        for (CCPadRecord* pad : pads->m_activePads) {
            if (pad->m_padId == padId) {
                *list = pads;
                return pad;
            }
        }
    }
    return nullptr;
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::kWon:
            return "won";
        case Outcome::kLost:
            return "lost";
        case Outcome::kStopped:
            return "stopped";
        case Outcome::kFrameLimit:
            return "frame limit";
        case Outcome::kPlaying:
            return "playing";
        case Outcome::kNotStarted:
            break;
    }
    return "not started";
}

// ---------------------------------------------------------------------- App

// The game's application object with the frame loop's steps exposed: its own
// window as the framework would make it, and one frame at a given time.
class ScriptedPlayer::PlayerApp : public CCGameApp {
public:
    PlayerApp() : CCGameApp(kClassName) {}
    ~PlayerApp() override { Close(); }

    std::string Open() {
        WNDCLASS windowClass{};
        windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = &GLApplication::WindowProc;
        windowClass.lpszClassName = kClassName;
        if (RegisterClass(&windowClass) == 0) return "the window class could not be registered";
        m_registered = true;
        if (!m_window.Create(kGameTitle, kClassName, false, nullptr, this)) {
            return "the game window (with OpenGL) could not be created";
        }
        m_created = true;
        if (!Initialize()) return "the game did not initialize (missing files?)";
        m_initialized = true;
        Reshape(m_window.m_fullScreenWidth, m_window.m_fullScreenHeight);
        return {};
    }

    void Close() {
        if (m_initialized) {
            m_running = false;  // for good: the world goes with its GL context
            Deinitialize();
            m_initialized = false;
        }
        if (m_created) {
            m_window.Destroy();
            m_created = false;
        }
        if (m_registered) {
            UnregisterClass(kClassName, nullptr);
            m_registered = false;
        }
    }

    // The frame loop's frame: the messages waiting (which feed the input
    // devices), then input, update, draw and swap. The draw runs whole (the
    // game's hit tests follow what it drew, and some shots draw random
    // numbers), but only a frame drawn in full reaches GL: the others leave
    // the still layer off, so that no copy of it is taken from them.
    void RunFrame(DWORD elapsedMs, bool inFull, std::vector<unsigned char>* pixels) {
        MSG message;
        while (PeekMessage(&message, m_window.m_hWnd, 0, 0, PM_REMOVE)) {
            if (message.message != WM_QUIT) DispatchMessage(&message);
        }
        ProcessInput(0);
        Update(elapsedMs);
        CCRenderer* renderer = CCRenderer::GetInstance();
        renderer->SetPixelOutput(inFull);
        m_stillLayer.SetEnabled(inFull);
        Draw();
        renderer->SetPixelOutput(true);
        m_stillLayer.SetEnabled(true);
        if (pixels) {
            pixels->assign(static_cast<std::size_t>(Width()) * Height() * 3, 0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, Width(), Height(), GL_RGB, GL_UNSIGNED_BYTE, pixels->data());
        }
        if (inFull) m_window.SwapBuffers();
    }

    HWND Window() const { return m_window.m_hWnd; }
    int Width() const { return m_window.m_fullScreenWidth; }
    int Height() const { return m_window.m_fullScreenHeight; }

private:
    bool m_registered = false;
    bool m_created = false;
    bool m_initialized = false;
};

// ----------------------------------------------------------- ScriptedPlayer

ScriptedPlayer::ScriptedPlayer() {
    // Off screen unless the caller chose a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    // The software renderer's worker threads cost more in hand-overs than
    // they save on the few frames a test draws in full, and tests may run
    // side by side.
    setenv("LP_NUM_THREADS", "0", 0);
    // A new player is a new run of the program, also after an earlier player
    // in this process: the random sequence starts where a run starts it.
    ResetGameRandForTests();
    m_app = std::make_unique<PlayerApp>();
    m_failure = m_app->Open();
    if (!Ready()) return;
    SDL_Window* window = platform::SdlWindowOf(m_app->Window());
    if (window == nullptr) {
        m_failure = "the game window has no native window";
        return;
    }
    m_windowId = SDL_GetWindowID(window);
    // The mouse starts at the centre of the client area.
    m_mouseX = m_app->Width() / 2;
    m_mouseY = m_app->Height() / 2;
    // The window manager gives the new window the focus, and with it the
    // game's hold on the mouse.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = m_windowId;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    if (!WaitForScreen(SCREEN_MAIN_MENU, 10)) {
        m_failure = "the loading screen did not reach the main menu";
    }
}

ScriptedPlayer::~ScriptedPlayer() = default;

CCGameApp& ScriptedPlayer::App() {
    return *m_app;
}

CCGameWorld& ScriptedPlayer::World() {
    return *m_app->m_world;
}

int ScriptedPlayer::Screen() const {
    return m_app->m_screenState;
}

void ScriptedPlayer::QueueMotion(int dx, int dy) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = m_windowId;
    motion.motion.xrel = dx;
    motion.motion.yrel = dy;
    SDL_PushEvent(&motion);
}

void ScriptedPlayer::QueueButton(bool down) {
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = m_windowId;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    SDL_PushEvent(&button);
}

void ScriptedPlayer::MoveTo(float x, float y) {
    const int clientX = static_cast<int>(x) + m_app->Width() / 2;
    const int clientY = m_app->Height() / 2 - static_cast<int>(y);
    if (clientX != m_mouseX || clientY != m_mouseY) {
        QueueMotion(clientX - m_mouseX, clientY - m_mouseY);
    }
    m_mouseX = clientX;
    m_mouseY = clientY;
}

void ScriptedPlayer::Click(float x, float y) {
    MoveTo(x, y);
    QueueButton(true);
    QueueButton(false);
    Frames(3);
}

void ScriptedPlayer::Frame() {
    if (!Ready()) return;
    const int before = Screen();
    std::vector<unsigned char>* pixels = m_captureNext ? &m_pixels : nullptr;
    const bool inFull = pixels || (m_fullEvery > 0 && m_frame % m_fullEvery == 0);
    m_app->RunFrame(m_frameMs, inFull, pixels);
    m_captureNext = false;
    ++m_frame;
    const int after = Screen();
    const bool playing = before == SCREEN_PLAYING && after == SCREEN_PLAYING;
    if (before == SCREEN_PLAYING) ++m_playingFrame;
    CountRemovedEnemies(playing);
    if (playing) {
        const CCGameWorld& world = World();
        const bool completed = world.m_flags[WF_LEVEL_COMPLETED] == 1;
        if (world.m_wave != m_lastWave || (completed && !m_completedSeen)) {
            WaveRecord record = m_counts;
            record.wave = world.m_wave != m_lastWave ? m_lastWave : world.m_wave;
            record.money = world.m_money;
            record.lives = world.m_lives;
            record.frame = m_playingFrame;
            m_lastWave = world.m_wave;
            m_completedSeen = completed;
            m_waves.push_back(record);
            if (m_observer) m_observer->OnWave(record);
        }
    }
    m_counts.money = World().m_money;
    m_counts.lives = World().m_lives;
    m_counts.wave = World().m_wave;
    m_counts.frame = m_playingFrame;
    if (m_observer) {
        const FrameInfo info{m_frame, m_playingFrame, after, *m_app, World(), m_counts};
        if (!m_observer->OnFrame(info)) m_stopRequested = true;
    }
}

void ScriptedPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

bool ScriptedPlayer::WaitForScreen(int screen, int maxFrames) {
    for (int i = 0; i < maxFrames && Screen() != screen && Ready(); ++i) Frame();
    return Screen() == screen;
}

void ScriptedPlayer::CountRemovedEnemies(bool count) {
    const CCEnemy_0_List* enemies = World().m_enemyList;
    if (!enemies) return;
    if (count) {
        std::unordered_set<const CCEnemy_0*> now(enemies->m_active.begin(),
                                                 enemies->m_active.end());
        for (const CCEnemy_0* enemy : m_activeEnemies) {
            if (now.count(enemy)) continue;
            // Out of play since the last frame: killed with no hit points
            // left, else it walked off the end of its path.
            const bool stone = enemy->m_kind >= 200;
            if (enemy->m_hp <= 0.0f) {
                ++(stone ? m_counts.stoneKills : m_counts.kills);
            } else if (!stone) {
                ++m_counts.escapes;
            }
        }
    }
    m_activeEnemies.assign(enemies->m_active.begin(), enemies->m_active.end());
}

int ScriptedPlayer::ScreenWidth() const {
    return m_app->Width();
}

int ScriptedPlayer::ScreenHeight() const {
    return m_app->Height();
}

std::vector<unsigned char> ScriptedPlayer::CaptureFrame() {
    m_captureNext = true;
    m_pixels.clear();
    Frame();
    // GL rows run from the bottom up.
    const std::size_t row = static_cast<std::size_t>(ScreenWidth()) * 3;
    std::vector<unsigned char> image(m_pixels.size());
    const int h = ScreenHeight();
    for (int y = 0; y < h && !m_pixels.empty(); ++y) {
        std::copy_n(&m_pixels[static_cast<std::size_t>(h - 1 - y) * row], row, &image[y * row]);
    }
    return image;
}

bool ScriptedPlayer::SaveScreenshot(const std::string& path) {
    const std::vector<unsigned char> image = CaptureFrame();
    if (image.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", ScreenWidth(), ScreenHeight());
    const bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    return std::fclose(file) == 0 && written;
}

bool ScriptedPlayer::PressPadThen(int padId, float dx, float dy) {
    CCPadList* list = nullptr;
    CCPadRecord* pad = FindPad(World(), padId, &list);
    if (!pad) return false;
    Click(pad->m_hitX, pad->m_hitY);
    if (list->m_menuState == MENU_NONE || list->m_selectedPad != pad) return false;
    Click(pad->m_x + dx, pad->m_y + dy);
    return true;
}

bool ScriptedPlayer::RunStep(const PlanStep& step) {
    CCPadList* list = nullptr;
    CCPadRecord* pad = FindPad(World(), step.padId, &list);
    if (!pad) return false;
    switch (step.action) {
        case Action::kBuild: {
            const int i = step.towerKind - pad->Family().base;
            if (i < 0 || i >= 6 || pad->m_state != PAD_EMPTY) return false;
            PressPadThen(step.padId, kBuildOffsets[i][0], kBuildOffsets[i][1]);
            return pad->m_state == PAD_BUILT && pad->m_kind == step.towerKind;
        }
        case Action::kUpgrade: {
            if (pad->m_state != PAD_BUILT) return false;
            const int level = pad->GetLevel();
            PressPadThen(step.padId, kUpgradeOffset[0], kUpgradeOffset[1]);
            const bool done = pad->GetLevel() == level + 1;
            // An upgrade leaves the menu open; a press beside its buttons shuts it.
            if (list->m_menuState != MENU_NONE) Click(pad->m_hitX, pad->m_hitY);
            return done;
        }
        case Action::kSell:
            if (pad->m_state != PAD_BUILT) return false;
            PressPadThen(step.padId, kSellOffset[0], kSellOffset[1]);
            return pad->m_state == PAD_EMPTY;
    }
    return false;
}

bool ScriptedPlayer::StartMission(const Plan& plan) {
    if (!Ready()) return false;
    m_frameMs = kMenuFrameMs;
    m_playingFrame = 0;
    if (Screen() == SCREEN_MAIN_MENU) Click(button::kNewGame);
    if (Screen() != SCREEN_MISSION_SELECT) return false;
    for (int i = 0; i < 5 && World().m_mission != plan.mission; ++i) Click(button::kRightArrow);
    const int difficulty = plan.difficulty >= 0 && plan.difficulty < 3 ? plan.difficulty : 0;
    Click(kDifficulty[difficulty]);
    // The get-ready screen lasts a second.
    if (World().m_mission != plan.mission || !WaitForScreen(SCREEN_PLAYING, 200)) return false;
    // A new game: its counts start here.
    m_frameMs = plan.frameMs;
    m_playingFrame = 0;
    m_counts = WaveRecord{};
    m_lastWave = World().m_wave;
    m_completedSeen = false;
    m_waves.clear();
    if (plan.doubleSpeed) Click(button::kSpeed);
    return true;
}

Outcome ScriptedPlayer::Status() const {
    const CCGameWorld& world = *m_app->m_world;
    if (world.m_flags[WF_LEVEL_COMPLETED] == 1) return Outcome::kWon;
    if (world.m_flags[WF_GAME_OVER] == 1) return Outcome::kLost;
    return Screen() == SCREEN_PLAYING ? Outcome::kPlaying : Outcome::kNotStarted;
}

GameResult ScriptedPlayer::Play(const Plan& plan, PlayerObserver* observer) {
    GameResult result;
    PlayerObserver* const previous = m_observer;
    m_observer = observer;
    m_stopRequested = false;
    if (StartMission(plan)) {
        std::size_t next = 0;
        for (;;) {
            result.outcome = Status();
            if (result.outcome != Outcome::kPlaying) break;
            if (m_stopRequested) {
                result.outcome = Outcome::kStopped;
                break;
            }
            if (m_playingFrame >= plan.frameLimit) {
                result.outcome = Outcome::kFrameLimit;
                break;
            }
            if (next < plan.steps.size() && plan.steps[next].wave <= World().m_wave) {
                StepResult done;
                done.step = plan.steps[next];
                done.moneyBefore = World().m_money;
                done.frame = m_playingFrame;
                done.done = RunStep(plan.steps[next]);
                done.moneyAfter = World().m_money;
                result.steps.push_back(done);
                ++next;
                continue;
            }
            Frame();
        }
    }
    result.waves = m_waves;
    result.last = Counts();
    result.frames = m_playingFrame;
    m_observer = previous;
    return result;
}

void ScriptedPlayer::ConfirmDialog() {
    Click(button::kDialogOk);
    m_frameMs = kMenuFrameMs;
}

}  // namespace qvplayer
