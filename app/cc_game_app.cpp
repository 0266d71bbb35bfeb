#include "app/cc_game_app.h"

#include <array>
#include <cstddef>
#include <new>

#include "app/cc_sound_files.h"
#include "engine/input_manager.h"
#include "engine/renderer.h"
#include "engine/wave_sound.h"
#include "kinds/kind_ranges.h"
#include "world/cc_game_world.h"

namespace {

using namespace sound_files;

// A volume that SetVolume never gets: the sound keeps its buffer's full volume.
constexpr long kFullVolume = 1;

struct SoundFile {
    const char* file;
    long volume;  // hundredths of a decibel
};

// The volume of each tower kind's fire sound on channel A. Channel B plays
// the same, except that kind 2 stays at full volume.
constexpr long kTowerFireVolume[kTowerKindCount] = {
    -1000, kFullVolume, -1000,       -1000, -1000, -1000,
    -1800, kFullVolume, kFullVolume, -500,  -1000, -1000,
};

constexpr std::array<SoundFile, 42> MakeSoundFiles() {
    std::array<SoundFile, 42> files{};
    std::size_t n = 0;
    files[n++] = {kMusicLoop, kFullVolume};
    for (int channel = 0; channel < 2; ++channel) {
        for (int kind = 0; kind < kTowerKindCount; ++kind) {
            const long volume = channel == 1 && kind == 2 ? kFullVolume : kTowerFireVolume[kind];
            files[n++] = {kTowerFire[kind], volume};
        }
    }
    const SoundFile rest[] = {
        {kCoin, kFullVolume},
        {kSell, kFullVolume},
        {kClicks[0], -1000},
        {kClicks[1], -1000},
        {kClicks[2], kFullVolume},
        {kClicks[3], -1000},
        {kLevelCompleted, kFullVolume},
        {kFailed, kFullVolume},
        {kBuild, kFullVolume},
        {kEnemyFinish, kFullVolume},
        {kEnemyFinish, kFullVolume},
        {kEnemyOut1, kFullVolume},
        {kEnemyOut1, kFullVolume},
        {kEnemyOut3, kFullVolume},
        {kLogo, kFullVolume},
        {kSuperAction, kFullVolume},
        {kUpgrade, kFullVolume},
    };
    for (const SoundFile& file : rest) files[n++] = file;
    // Evaluated at compile time: a count other than the fields' stops the build.
    if (n != files.size()) throw "the sound table does not fill the 42 sound fields";
    return files;
}

// The 42 sounds in the order of CCGameApp's sound fields.
constexpr std::array<SoundFile, 42> kSoundFiles = MakeSoundFiles();

}  // namespace

std::unique_ptr<GLApplication> CreateApplication(const char* className) {
    return std::unique_ptr<GLApplication>(new (std::nothrow) CCGameApp(className));
}

CCGameApp::CCGameApp(const char* className) : GLApplication(className) {}

CCGameApp::~CCGameApp() {
    m_music.Release();
}

template <class Visit>
void CCGameApp::ForEachSound(Visit visit) {
    visit(m_backgroundMusic);
    for (auto& sound : m_towerSoundsA) visit(sound);
    for (auto& sound : m_towerSoundsB) visit(sound);
    visit(m_coinSound);
    visit(m_sellSound);
    for (auto& sound : m_clickSounds) visit(sound);
    visit(m_levelCompletedSound);
    visit(m_failedSound);
    visit(m_buildSound);
    for (auto& sound : m_enemyFinishSounds) visit(sound);
    for (auto& sound : m_enemyOutSounds) visit(sound);
    visit(m_enemyOut3Sound);
    visit(m_logoSound);
    visit(m_superActionSound);
    visit(m_upgradeSound);
}

bool CCGameApp::Initialize() {
    const int width = m_window.m_fullScreenWidth;
    const int height = m_window.m_fullScreenHeight;
    CCRenderer::CreateInstance(width, height);
    // A second window (after a full-screen switch) keeps the world it has.
    if (!m_world) m_world = std::make_unique<CCGameWorld>();
    if (!m_world->IsConstructed()) {
        // The world has said which files are missing; nothing can be shown.
        SetExitCode(1);
        return false;
    }
    Reshape(width, height);
    m_world->m_hwnd = m_window.GetHWnd();
    SetInitialized(true);
    m_input = std::make_unique<CInputManager>();
    ForEachSound(
        [](std::unique_ptr<CWaveSound>& sound) { sound = std::make_unique<CWaveSound>(); });
    m_input->Create(m_world->m_hwnd, nullptr, INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE);
    // A file that cannot be read has said so; that sound stays silent.
    const SoundFile* file = kSoundFiles.data();
    ForEachSound([&](std::unique_ptr<CWaveSound>& sound) {
        sound->Load(file->file);
        sound->CreateBuffer(m_world->m_hwnd);
        if (file->volume != kFullVolume) sound->SetVolume(file->volume);
        ++file;
    });
    return true;
}

void CCGameApp::Deinitialize() {
    m_input.reset();
    ForEachSound([](std::unique_ptr<CWaveSound>& sound) {
        if (!sound) return;
        sound->Close();
        sound.reset();
    });
    // The loop is over for good: free the world while its textures' GL
    // context still exists. A full-screen switch keeps it for the next window.
    if (!m_running) m_world.reset();
}

void CCGameApp::Reshape(int width, int height) {
    if (!m_world) return;
    m_world->m_screenWidth = width;
    m_world->m_screenHeight = height;
}

void CCGameApp::ProcessInput(int) {
    if (!m_input) return;
    CMouse* mouse = m_input->GetMouse();
    if (!mouse) return;
    const CIntPoint position = mouse->GetPosition();
    ReadMouse(position.x, position.y, mouse->LeftButtonPressed());
}

void CCGameApp::ReadMouse(int clientX, int clientY, bool leftPressed) {
    const int width = m_world ? m_world->m_screenWidth : 0;
    const int height = m_world ? m_world->m_screenHeight : 0;
    m_cursorX = static_cast<float>(clientX - width / 2);
    m_cursorY = static_cast<float>(height / 2 - clientY);
    // A press gives the press flag on the next frame and the click on the
    // frame after, whatever the button does meanwhile: releases play no part.
    if (leftPressed) {
        m_mouseDown = 1;
        m_mousePressed = 1;
        m_mouseClicked = 0;
    }
    if (m_mouseDown == 1 && !leftPressed) {
        m_mouseDown = 0;
        m_mousePressed = 0;
        m_mouseClicked = 1;
    }
}

void CCGameApp::Update(std::uint32_t milliseconds) {
    if (m_input) m_input->Update();
    const float dt = static_cast<float>(milliseconds / 1000.0);
    if (!m_world) return;
    PlayRequestedSounds(dt);
    switch (m_screenState) {
        case SCREEN_LOADING:
            UpdateLoading(dt);
            break;
        case SCREEN_GET_READY:
            UpdateGetReady(dt);
            break;
        case SCREEN_MAIN_MENU:
            UpdateMainMenu(dt);
            break;
        case SCREEN_MISSION_SELECT:
            UpdateMissionSelect(dt);
            break;
        case SCREEN_PLAYING:
            UpdatePlaying(dt);
            break;
        case SCREEN_HELP:
            UpdateHelp(dt);
            break;
        case SCREEN_QUIT:
            Terminate();
            break;
        default:
            break;
    }
}

void CCGameApp::Draw() {
    if (!m_world) return;
    switch (m_screenState) {
        case SCREEN_LOADING:
            DrawLoading();
            break;
        case SCREEN_GET_READY:
            DrawGetReady();
            break;
        case SCREEN_MAIN_MENU:
            DrawMainMenu();
            break;
        case SCREEN_MISSION_SELECT:
            DrawMissionSelect();
            break;
        case SCREEN_PLAYING:
            DrawPlaying();
            break;
        case SCREEN_HELP:
            DrawHelp();
            break;
        default:
            break;  // SCREEN_QUIT and unused values draw nothing
    }
}

void CCGameApp::BeginScreen() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->Begin2D();
    renderer->SetBlendMode(BLEND_NORMAL);
    renderer->EnableVertexColors(true);
    // Linear filtering, whatever the screen before left: the playing screen's
    // still layer draws its pads under the filter the frame starts with, and
    // must find the one they would have in their own place.
    renderer->SetLinearFilter(true);
}

void CCGameApp::EndScreen() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->DrawImage(m_world->m_cursorImage, m_cursorX, m_cursorY, 0.0f, 1.0f, 1.0f);
    renderer->Flush();
}
