/*
 * Hands the app's wave sounds to the world's sound-request player once per frame: every field's
 * pointer is copied into a CCSoundChannels record, which PlaySoundRequests reads together with the
 * world's flags. The record only borrows the pointers, and the dt argument goes unused.
 */
#include "app/cc_game_app.h"
#include "app/cc_sound_requests.h"
#include "engine/wave_sound.h"
#include "kinds/kind_ranges.h"
#include "world/cc_game_world.h"

void CCGameApp::PlayRequestedSounds(float) {
    CCSoundChannels<CWaveSound> channels;
    channels.backgroundMusic = m_backgroundMusic.get();
    for (int k = 0; k < kTowerKindCount; ++k) {
        channels.towerA[k] = m_towerSoundsA[k].get();
        channels.towerB[k] = m_towerSoundsB[k].get();
    }
    channels.levelCompleted = m_levelCompletedSound.get();
    channels.failed = m_failedSound.get();
    channels.logo = m_logoSound.get();
    for (int i = 0; i < 2; ++i) {
        channels.enemyOut[i] = m_enemyOutSounds[i].get();
        channels.enemyFinish[i] = m_enemyFinishSounds[i].get();
    }
    channels.enemyOut3 = m_enemyOut3Sound.get();
    // The click channels map by index: click1 takes the first click sound, click the second,
    // click3 and click4 the last two.
    channels.click1 = m_clickSounds[0].get();
    channels.click = m_clickSounds[1].get();
    channels.click3 = m_clickSounds[2].get();
    channels.click4 = m_clickSounds[3].get();
    channels.coin = m_coinSound.get();
    channels.sell = m_sellSound.get();
    channels.upgrade = m_upgradeSound.get();
    channels.build = m_buildSound.get();
    PlaySoundRequests(m_world->m_flags, channels);
}
