#pragma once
// CCGameApp: the game's one application object. The framework's frame loop
// calls its input, update and draw once per frame; it owns the world, the input
// devices, the MP3 player and the 42 wave sounds, turns the mouse into a
// centred cursor with press and click flags, plays the sound requests raised in
// the world's flags, and runs the screen state machine.
#include <cstdint>
#include <memory>

#include "app/cc_screen_state.h"
#include "app/cc_still_layer.h"
#include "engine/cmp3/cmp3.h"
#include "engine/gl_application.h"
#include "kinds/kind_ranges.h"

struct CCButtonBox;
class CCGameWorld;
class CCPadList;
class CInputManager;
class CWaveSound;

// One marker animation of the playing screen: frame 0 to 2 and its timer.
struct CCHudAnim {
    int frame = 0;
    float timer = 0.0f;
};

class CCGameApp : public GLApplication {
public:
    explicit CCGameApp(const char* className);
    ~CCGameApp() override;

    bool Initialize() override;
    void Deinitialize() override;
    void Update(std::uint32_t milliseconds) override;
    void ProcessInput(int) override;
    void Draw() override;
    void Reshape(int width, int height) override;

    // The input step of ProcessInput on one mouse reading: the cursor in client
    // pixels (y down) and whether the last poll held a left-button press.
    void ReadMouse(int clientX, int clientY, bool leftPressed);

    void PlayRequestedSounds(float dt);
    void ResetLevel();

    void UpdateLoading(float dt);
    void DrawLoading();
    void UpdateMainMenu(float dt);
    void DrawMainMenu();
    void UpdateHelp(float dt);
    void DrawHelp();
    void UpdateMissionSelect(float dt);
    void DrawMissionSelect();
    void UpdateGetReady(float dt);
    void DrawGetReady();
    void UpdatePlaying(float dt);
    void DrawPlaying();

    CMP3 m_music;
    float m_cursorX = 0.0f;
    float m_cursorY = 0.0f;
    int m_mouseDown = 0;
    int m_mousePressed = 0;
    int m_mouseClicked = 0;
    int m_screenState = SCREEN_LOADING;
    // Never deleted while the process runs: every list keeps a pointer to it.
    std::unique_ptr<CCGameWorld> m_world;
    // [0] start gate, [1] end gate, [2] start arrow, [3] end arrow.
    CCHudAnim m_hudAnim[4];
    CCStillLayer m_stillLayer;  // the playing screen's background, empty pads and bases
    int m_loadingStep = 0;
    float m_screenTimer = 0.0f;
    int m_helpPage = 0;
    int m_helpFrame = 0;
    std::unique_ptr<CInputManager> m_input;
    std::unique_ptr<CWaveSound> m_backgroundMusic;
    std::unique_ptr<CWaveSound> m_towerSoundsA[kTowerKindCount];
    std::unique_ptr<CWaveSound> m_towerSoundsB[kTowerKindCount];
    std::unique_ptr<CWaveSound> m_coinSound;
    std::unique_ptr<CWaveSound> m_sellSound;
    std::unique_ptr<CWaveSound> m_clickSounds[4];
    std::unique_ptr<CWaveSound> m_levelCompletedSound;
    std::unique_ptr<CWaveSound> m_failedSound;
    std::unique_ptr<CWaveSound> m_buildSound;
    std::unique_ptr<CWaveSound> m_enemyFinishSounds[2];
    std::unique_ptr<CWaveSound> m_enemyOutSounds[2];
    std::unique_ptr<CWaveSound> m_enemyOut3Sound;
    std::unique_ptr<CWaveSound> m_logoSound;
    std::unique_ptr<CWaveSound> m_superActionSound;
    std::unique_ptr<CWaveSound> m_upgradeSound;

private:
    // The parts of UpdatePlaying, in their order.
    void UpdateHudButtons();
    void RunSimulationStep(float dt);
    void UpdateDialogs();
    void StorePadCursor(CCPadList& pads, CCPadList& pads2) const;
    // True, using the click up, when this frame's click lies in the box.
    bool TakeClick(const CCButtonBox& box);

    // Runs visit on every sound field, in field order.
    template <class Visit>
    void ForEachSound(Visit visit);
    // The driver builds its pixel code for the states the playing screen
    // draws in at the first get ready of a run, while the level loads, not in
    // the mission's first frames.
    void WarmPlayingStates();
    bool m_playingStatesWarm = false;
    // Shared by the screens: begins a 2D frame in normal blending with vertex
    // colours and linear filtering.
    void BeginScreen();
    // Draws the cursor and ends the frame.
    void EndScreen();
};
