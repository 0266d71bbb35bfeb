#include "app/cc_game_app.h"

#include <new>

#include "engine/input_manager.h"
#include "engine/renderer.h"
#include "engine/wave_sound.h"
#include "world/cc_game_world.h"

namespace {

// A volume that SetVolume never gets: the sound keeps its buffer's full volume.
constexpr long kFullVolume = 1;

constexpr const char* kTowerSoundFiles[12] = {
    "sound_action0.wav", "sound_action1.wav", "sound_action2.wav",  "sound_action3.wav",
    "sound_action4.wav", "sound_action5.wav", "sound_action6.wav",  "sound_action7.wav",
    "sound_action8.wav", "sound_action9.wav", "sound_action10.wav", "sound_action11.wav",
};
constexpr long kTowerVolumesA[12] = {-1000, kFullVolume, -1000,       -1000, -1000, -1000,
                                     -1800, kFullVolume, kFullVolume, -500,  -1000, -1000};
// Channel B of kind 2 stays at full volume.
constexpr long kTowerVolumesB[12] = {-1000, kFullVolume, kFullVolume, -1000, -1000, -1000,
                                     -1800, kFullVolume, kFullVolume, -500,  -1000, -1000};

}  // namespace

std::unique_ptr<GLApplication> CreateApplication(const char* className) {
    return std::unique_ptr<GLApplication>(new (std::nothrow) CCGameApp(className));
}

CCGameApp::CCGameApp(const char* className) : GLApplication(className) {}

CCGameApp::~CCGameApp() {
    m_music.Release();
}

bool CCGameApp::Initialize() {
    const int width = m_window.m_fullScreenWidth;
    const int height = m_window.m_fullScreenHeight;
    CCRenderer::CreateInstance(width, height);
    // A second window (after a full-screen switch) keeps the world it has.
    if (!m_world) m_world = std::make_unique<CCGameWorld>();
    Reshape(width, height);
    m_world->m_hwnd = m_window.GetHWnd();
    SetInitialized(true);
    m_input = std::make_unique<CInputManager>();
    CreateSounds();
    m_input->Create(m_world->m_hwnd, nullptr, INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE);

    struct SoundFile {
        CWaveSound* sound;
        const char* file;
        long volume;
    };
    std::vector<SoundFile> files;
    files.push_back({m_backgroundMusic.get(), "backmusic0.wav", kFullVolume});
    for (int k = 0; k < 12; ++k)
        files.push_back({m_towerSoundsA[k].get(), kTowerSoundFiles[k], kTowerVolumesA[k]});
    for (int k = 0; k < 12; ++k)
        files.push_back({m_towerSoundsB[k].get(), kTowerSoundFiles[k], kTowerVolumesB[k]});
    const SoundFile others[] = {
        {m_coinSound.get(), "sound_bi_3.wav", kFullVolume},
        {m_sellSound.get(), "sound_bi_4.wav", kFullVolume},
        {m_clickSounds[0].get(), "sound_click_1.wav", -1000},
        {m_clickSounds[1].get(), "sound_click_2.wav", -1000},
        {m_clickSounds[2].get(), "sound_click_3.wav", kFullVolume},
        {m_clickSounds[3].get(), "sound_click_4.wav", -1000},
        {m_levelCompletedSound.get(), "sound_completedlevel.wav", kFullVolume},
        {m_failedSound.get(), "sound_failed.wav", kFullVolume},
        {m_buildSound.get(), "sound_createtower.wav", kFullVolume},
        {m_enemyFinishSounds[0].get(), "sound_enemyfinish.wav", kFullVolume},
        {m_enemyFinishSounds[1].get(), "sound_enemyfinish.wav", kFullVolume},
        {m_enemyOutSounds[0].get(), "sound_enemyout1.wav", kFullVolume},
        {m_enemyOutSounds[1].get(), "sound_enemyout1.wav", kFullVolume},
        {m_enemyOut3Sound.get(), "sound_enemyout3.wav", kFullVolume},
        {m_logoSound.get(), "sound_logo.wav", kFullVolume},
        {m_superActionSound.get(), "sound_superaction.wav", kFullVolume},
        {m_upgradeSound.get(), "sound_upgradetower.wav", kFullVolume},
    };
    files.insert(files.end(), std::begin(others), std::end(others));
    for (const SoundFile& f : files) {
        f.sound->Load(f.file);
        f.sound->CreateBuffer(m_world->m_hwnd);
        if (f.volume != kFullVolume) f.sound->SetVolume(f.volume);
    }
    return true;
}

void CCGameApp::CreateSounds() {
    auto make = [](std::unique_ptr<CWaveSound>& slot) { slot = std::make_unique<CWaveSound>(); };
    make(m_backgroundMusic);
    for (auto& s : m_towerSoundsA) make(s);
    for (auto& s : m_towerSoundsB) make(s);
    make(m_coinSound);
    make(m_sellSound);
    for (auto& s : m_clickSounds) make(s);
    make(m_levelCompletedSound);
    make(m_failedSound);
    make(m_buildSound);
    for (auto& s : m_enemyFinishSounds) make(s);
    for (auto& s : m_enemyOutSounds) make(s);
    make(m_enemyOut3Sound);
    make(m_logoSound);
    make(m_superActionSound);
    make(m_upgradeSound);
}

void CCGameApp::CloseSounds() {
    auto close = [](std::unique_ptr<CWaveSound>& slot) {
        if (!slot) return;
        slot->Close();
        slot.reset();
    };
    close(m_backgroundMusic);
    for (auto& s : m_towerSoundsA) close(s);
    for (auto& s : m_towerSoundsB) close(s);
    close(m_coinSound);
    close(m_sellSound);
    for (auto& s : m_clickSounds) close(s);
    close(m_levelCompletedSound);
    close(m_failedSound);
    close(m_buildSound);
    for (auto& s : m_enemyFinishSounds) close(s);
    for (auto& s : m_enemyOutSounds) close(s);
    close(m_enemyOut3Sound);
    close(m_logoSound);
    close(m_superActionSound);
    close(m_upgradeSound);
}

void CCGameApp::Deinitialize() {
    m_input.reset();
    CloseSounds();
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

void CCGameApp::Update(DWORD milliseconds) {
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
}

void CCGameApp::EndScreen() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->DrawImage(m_world->m_cursorImage, m_cursorX, m_cursorY, 0.0f, 1.0f, 1.0f);
    renderer->Flush();
}
