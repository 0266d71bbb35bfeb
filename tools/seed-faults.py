#!/usr/bin/env python3
"""Seeds faults a player would see into a scratch copy of the sources, one at a
time, builds that copy and runs the tests, and reports which faults the tests
caught. The working tree itself is never touched.

    tools/seed-faults.py            # every fault, without the end-to-end tests
    tools/seed-faults.py --all      # with the end-to-end tests
    tools/seed-faults.py --list     # the faults and nothing else
    tools/seed-faults.py --only NAME [--only NAME ...]

Each fault is one exact text replacement in one file; a fault whose text is no
longer found exactly once is reported as stale (the code moved: update the
table). The scratch copy lives in build/faults/ (QV_FAULTS_DIR to move it);
its first build takes as long as a fresh one, each fault then about a minute
or two. A fault counts as caught when at least one test fails.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

# (name, file, text as it stands, text with the fault)
FAULTS = [
    # Pad menus and pads.
    ("upgrade label shows the current level's price", "towers/cc_pad_list.cpp",
     "float price = m_world->m_towerPrice[pad.m_kind][level + 1];",
     "float price = m_world->m_towerPrice[pad.m_kind][level];"),
    ("sell label shows the next level's value", "towers/cc_pad_list.cpp",
     "DrawPrice(m_world->m_towerSellValue[pad.m_kind][level], sx - 16.0f, sy - 18.0f);",
     "DrawPrice(m_world->m_towerSellValue[pad.m_kind][level < 4 ? level + 1 : level], sx - 16.0f, sy - 18.0f);"),
    ("build buttons: enabled and disabled bases swapped", "towers/cc_pad_list.cpp",
     "renderer->DrawImage(affordable ? m_world->m_towerBaseImages[kind]\n"
     "                                       : m_world->m_towerBaseDisabledImages[kind],",
     "renderer->DrawImage(affordable ? m_world->m_towerBaseDisabledImages[kind]\n"
     "                                       : m_world->m_towerBaseImages[kind],"),
    ("build menu draws kinds the map does not offer", "towers/cc_pad_list.cpp",
     "        if (!IsOffered(kind)) {\n            continue;\n        }",
     "        if (!IsOffered(kind) && kind < 0) {\n            continue;\n        }"),
    ("upgrade button: affordable and disabled images swapped", "towers/cc_pad_list.cpp",
     "m_world->m_padMenuImages[m_world->CanAfford(price) ? 1 : 2]",
     "m_world->m_padMenuImages[m_world->CanAfford(price) ? 2 : 1]"),
    ("range disc of the first family in another colour", "towers/cc_pad_record.cpp",
     "{0.6f, 0.5f, 0.9f, 1.0f}}", "{0.5f, 0.6f, 0.9f, 1.0f}}"),
    ("range disc drawn in normal blending", "towers/cc_pad_list.cpp",
     "    renderer->SetBlendMode(BLEND_ADDITIVE);\n    renderer->SetLinearFilter(false);\n    const float* colour",
     "    renderer->SetBlendMode(BLEND_NORMAL);\n    renderer->SetLinearFilter(false);\n    const float* colour"),
    ("second family's bases at the first family's scale", "towers/cc_pad_record.cpp",
     "6, 2, 0.48f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}",
     "6, 2, 0.48f, {0.6f, 0.6f, 0.6f, 0.5f, 0.5f, 0.5f}"),
    ("level marks 8 pixels left", "towers/cc_pad_record.cpp",
     "constexpr float kLevelMarkOffsetX = -7.0f;", "constexpr float kLevelMarkOffsetX = -8.0f;"),
    ("field ring red taken from the first colour table", "towers/cc_towers.cpp",
     "segment->SetColor(m_ringColour[3], m_ringColour[1], m_ringColour[2], m_ringAlpha);",
     "segment->SetColor(m_ringColour[0], m_ringColour[1], m_ringColour[2], m_ringAlpha);"),
    ("pads updated first to last", "towers/cc_pad_list.cpp",
     "for (auto it = m_activePads.rbegin(); it != m_activePads.rend(); ++it) {",
     "for (auto it = m_activePads.begin(); it != m_activePads.end(); ++it) {"),
    # Shots, meshes and effects.
    ("gun shot's inner pass at the wrong scale", "projectiles/cc_bullets.cpp",
     "{{1.0f, 0.6f, 0.6f, 1.0f}, true, 0.4f}", "{{1.0f, 0.6f, 0.6f, 1.0f}, true, 0.5f}"),
    ("homing shots turned 90 degrees off", "projectiles/cc_bullets.cpp",
     "float angle = (bullet.m_heading - 90.0f) * kDegToRad;",
     "float angle = bullet.m_heading * kDegToRad;"),
    ("default shot draw turned 90 degrees off", "projectiles/cc_model2d_bullet.cpp",
     "(m_heading - 90.0f) * kDegToRad, 1.0f, 1.0f);", "m_heading * kDegToRad, 1.0f, 1.0f);"),
    ("kind-5 beam wanders to the wrong side", "projectiles/cc_meshes.cpp",
     "return Offset(left + 15.0f <= 0.0f ? 1 : -1, 3);",
     "return Offset(left + 15.0f <= 0.0f ? -1 : 1, 3);"),
    ("kind-11 second strand not mirrored", "projectiles/cc_meshes.cpp",
     "second[count].ContinueBeside(second[count - 1], first[count], -offset, kLayeredBeamStep);",
     "second[count].ContinueBeside(second[count - 1], first[count], offset, kLayeredBeamStep);"),
    ("kind-4 bolt does not turn back beyond +6", "projectiles/cc_meshes.cpp",
     "if (centre > 6.0f) {\n                                        side = -1;",
     "if (centre > 6.0f) {\n                                        side = 1;"),
    ("fine bolt not pushed back across its axis", "projectiles/cc_meshes.cpp",
     "return Offset(left + 3.0f <= 0.0f ? 1 : -1, 10);",
     "return Offset(left + 3.0f <= 0.0f ? -1 : 1, 10);"),
    ("jagged bolt bends to the same side twice", "projectiles/cc_meshes.cpp",
     "static const int kSides[] = {-1, 1, -1};", "static const int kSides[] = {-1, -1, 1};"),
    ("explosions drawn in normal blending", "effects/cc_explosion_list.cpp",
     "renderer->SetBlendMode(BLEND_ADDITIVE);", "renderer->SetBlendMode(BLEND_NORMAL);"),
    ("coins drawn at full scale", "effects/cc_reward_list.cpp",
     "constexpr float kDrawScale = 0.8f;", "constexpr float kDrawScale = 1.0f;"),
    ("markers of 20 and 50 swapped", "effects/cc_add_money_list.cpp",
     "constexpr int kAmounts[] = {3, 5, 10, 20, 50, 80};",
     "constexpr int kAmounts[] = {3, 5, 10, 50, 20, 80};"),
    # Enemies.
    ("bosses' health bar at the walkers' height", "enemies/cc_enemy_0.cpp",
     "float barY = m_y + (boss ? 35.0f : 25.0f);", "float barY = m_y + (boss ? 25.0f : 25.0f);"),
    ("bosses drawn at the stones' scale", "enemies/cc_enemy_0.cpp",
     "    float scale = 0.6f;", "    float scale = 0.5f;"),
    ("walker 17 one pixel a second faster", "enemies/cc_enemy_kind.cpp",
     "{200, 95, 5, 18}", "{200, 96, 5, 18}"),
    ("boss 116 with the hit points of 115", "enemies/cc_enemy_kind.cpp",
     "{12000, 10, 80, 30}", "{11000, 10, 80, 30}"),
    ("wave factor 1.03 begins a wave late", "enemies/cc_enemy_kind.cpp",
     "{4, 1.0f},  {10, 1.03f}", "{5, 1.0f},  {10, 1.03f}"),
    # Waves.
    ("late wave of mission 4 with a changed base count", "enemies/cc_wave_schedules.cpp",
     "KD(9, 13, 5, 2), MD(9, 6, 3, 1)}},   // 28", "KD(9, 13, 6, 2), MD(9, 6, 3, 1)}},   // 28"),
    ("spawn mode 9 with two kinds swapped", "enemies/cc_wave_manager_run.cpp",
     "{3, 4, 5, 13, 14, 15}}", "{3, 4, 5, 13, 15, 14}}"),
    (">= in place of > for delays", "enemies/cc_wave_manager_run.cpp",
     "if (m_delayTimer[slot] > m_delay[slot]) {", "if (m_delayTimer[slot] >= m_delay[slot]) {"),
    (">= in place of > for intervals", "enemies/cc_wave_manager_run.cpp",
     "if (m_spawnTimer[slot] > m_groupInterval[slot]) {",
     "if (m_spawnTimer[slot] >= m_groupInterval[slot]) {"),
    ("coin drop's first draw changed", "enemies/cc_enemy_0_list.cpp",
     "if (GameRand() % 8 == 1) {", "if (GameRand() % 8 == 0) {"),
    ("coin drop's second draw changed", "enemies/cc_enemy_0_list.cpp",
     "} else if (GameRand() % 6 == 0) {", "} else if (GameRand() % 5 == 0) {"),
    # The click on an enemy.
    ("freezing kind locks on the pick like the others", "towers/cc_pad_list.cpp",
     "if (pad->m_kind == m_family->base + TOWER_SLOWER) {", "if (pad->m_kind == TOWER_SLOWER) {"),
    ("towers out of reach keep their target after a pick", "towers/cc_pad_list.cpp",
     "        } else {\n            tower->m_target = nullptr;\n            pad->m_focusTarget = 0;\n        }\n    }\n}",
     "        } else {\n            pad->m_focusTarget = 0;\n        }\n    }\n}"),
    # The playing screen's HUD, dialogs and layers.
    ("pause button shows the running picture while paused", "app/cc_screen_playing_draw.cpp",
     "flags[WF_PAUSED] == 1 ? 0 : 3", "flags[WF_PAUSED] == 1 ? 3 : 0"),
    ("speed button shows the other speed", "app/cc_screen_playing_draw.cpp",
     "flags[WF_FAST_MODE] == 1 ? 2 : 1", "flags[WF_FAST_MODE] == 1 ? 1 : 2"),
    ("sound button shows the other sound state", "app/cc_screen_playing_draw.cpp",
     "flags[WF_SOUND_MUTED] == 1 ? 5 : 4", "flags[WF_SOUND_MUTED] == 1 ? 4 : 5"),
    ("wave text without its padding", "app/cc_screen_playing_draw.cpp",
     "\"Wave:%2d/%2d\"", "\"Wave:%d/%d\""),
    ("lives text 10 pixels right", "app/cc_screen_playing_draw.cpp",
     "world.m_fonts[1]->DrawText(text, 220.0f, kHudTextY);",
     "world.m_fonts[1]->DrawText(text, 230.0f, kHudTextY);"),
    ("game over dialog titled as the completed one", "app/cc_screen_playing_draw.cpp",
     "\"Game Over\", -72.0f", "\"Congratulations!\", -72.0f"),
    ("completed dialog's title without its mark", "app/cc_screen_playing_draw.cpp",
     "\"Congratulations!\", -125.0f", "\"Congratulations\", -125.0f"),
    ("completed dialog's OK in the large font", "app/cc_screen_playing_draw.cpp",
     "DrawEndDialog(world, world.m_fonts[2], -15.0f", "DrawEndDialog(world, world.m_fonts[3], -15.0f"),
    ("in-game menu plates at full height", "app/cc_screen_playing_draw.cpp",
     "ButtonImage(world.m_hudImages[8], b, 1.0f, 0.95f);",
     "ButtonImage(world.m_hudImages[8], b, 1.0f, 1.0f);"),
    ("coins drawn above the towers", "app/cc_screen_playing_draw.cpp",
     "    world.m_rewardList->Draw();\n"
     "    pads.DrawPads(&m_stillLayer.Held(0));\n    pads2.DrawPads(&m_stillLayer.Held(1));\n",
     "    pads.DrawPads(&m_stillLayer.Held(0));\n    pads2.DrawPads(&m_stillLayer.Held(1));\n"
     "    world.m_rewardList->Draw();\n"),
    ("a mend leaves the last held pad out", "app/cc_still_layer.cpp",
     "for (std::size_t i = 0; i < key.pads.size(); ++i) {",
     "for (std::size_t i = 0; i + 1 < key.pads.size(); ++i) {"),
    ("a trimmed part's texture width and height swapped", "engine/trim_rules.cpp",
     "const float du = image.m_uMax - image.m_uMin, dv = image.m_vMax - image.m_vMin;",
     "const float dv = image.m_uMax - image.m_uMin, du = image.m_vMax - image.m_vMin;"),
    ("money markers drawn over the explosions", "app/cc_screen_playing_draw.cpp",
     "    world.m_addMoneyList->Draw();\n    world.m_explosionManager->Draw();\n",
     "    world.m_explosionManager->Draw();\n    world.m_addMoneyList->Draw();\n"),
    ("shots of list 2 over the enemies", "app/cc_screen_playing_draw.cpp",
     "    BulletList(world, kShotsUnderEnemies).Draw();\n"
     "    if (world.m_enemyList) world.m_enemyList->Draw();\n",
     "    if (world.m_enemyList) world.m_enemyList->Draw();\n"
     "    BulletList(world, kShotsUnderEnemies).Draw();\n"),
    ("level marks under the pad menus", "app/cc_screen_playing_draw.cpp",
     "    pads.Draw();  // open pad menus\n    pads2.Draw();\n    pads.DrawLevelMarks();\n"
     "    pads2.DrawLevelMarks();\n",
     "    pads.DrawLevelMarks();\n    pads2.DrawLevelMarks();\n    pads.Draw();\n    pads2.Draw();\n"),
    # The mission screen and the main menu.
    ("Locked label in the HUD's font", "app/cc_screen_mission_select.cpp",
     "world.m_fonts[4]->DrawText(\"Locked\"", "world.m_fonts[1]->DrawText(\"Locked\""),
    ("Locked label over the frame", "app/cc_screen_mission_select.cpp",
     "    if (!unlocked) world.m_fonts[4]->DrawText(\"Locked\", -38.0f, 0.0f);\n"
     "    renderer->DrawImage(world.m_frameImage, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);\n",
     "    renderer->DrawImage(world.m_frameImage, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);\n"
     "    if (!unlocked) world.m_fonts[4]->DrawText(\"Locked\", -38.0f, 0.0f);\n"),
    ("mission title counts from 0", "app/cc_screen_mission_select.cpp",
     "\"Mission %d\", world.m_mission + 1);", "\"Mission %d\", world.m_mission);"),
    ("Easy starts the track too", "app/cc_screen_mission_select.cpp",
     "if (difficulty > 0) m_music.Play();", "if (difficulty >= 0) m_music.Play();"),
    ("Hard does not start the track", "app/cc_screen_mission_select.cpp",
     "if (difficulty > 0) m_music.Play();", "if (difficulty == 1) m_music.Play();"),
    ("Hard's box a pixel short on the right", "app/cc_screen_mission_select.cpp",
     "{{203, 398, -328, -270}", "{{203, 397, -328, -270}"),
    ("mission arrows' boxes a pixel lower", "app/cc_screen_mission_select.cpp",
     "{{362, 425, -40, 40}", "{{362, 425, -41, 40}"),
    ("new game's box without its lower part", "app/cc_main_menu_buttons.h",
     "{{kMainMenuLeft, kMainMenuRight, 40, 167}, \"New Game\"}",
     "{{kMainMenuLeft, kMainMenuRight, 60, 167}, \"New Game\"}"),
    ("help's box lower at the top", "app/cc_main_menu_buttons.h",
     "{{kMainMenuLeft, kMainMenuRight, -225, -98}, \"Help\"}",
     "{{kMainMenuLeft, kMainMenuRight, -225, -110}, \"Help\"}"),
    ("main menu's Help and Quit labels swapped", "app/cc_main_menu_buttons.h",
     "\"Help\"},\n    {{kMainMenuLeft, kMainMenuRight, -359, -230}, \"Quit\"}",
     "\"Quit\"},\n    {{kMainMenuLeft, kMainMenuRight, -359, -230}, \"Help\"}"),
    ("new game's plate reads New game", "app/cc_main_menu_buttons.h",
     "\"New Game\"}", "\"New game\"}"),
    ("a wrapped help line's rest under the tower's name", "app/cc_help_text.h",
     "        column = indent;", "        column = 0;"),
    ("a wrapped help line's rest above it", "app/cc_screen_help.cpp",
     "top - lineStep * static_cast<float>(piece.row)",
     "top + lineStep * static_cast<float>(piece.row)"),
    ("help arrow's box a pixel wider", "app/cc_screen_help.cpp",
     "{{-335, -254, -42, 44}", "{{-336, -254, -42, 44}"),
    ("a box's edges hit", "app/cc_button.h",
     "return x > left && x < right", "return x >= left && x < right"),
    # Save and Continue.
    ("kind 5 restored into the other family", "assembly/cc_saved_game.cpp",
     "if (tower.kind < kTowersPerFamily) {", "if (tower.kind < kTowersPerFamily - 1) {"),
    ("towers of kind 9 lost on Continue", "towers/cc_pad_list.cpp",
     "        if (pad->HasKindOfFamily(kind)) {\n            pad->m_state = PAD_BUILT;",
     "        if (pad->HasKindOfFamily(kind) && kind != 9) {\n            pad->m_state = PAD_BUILT;"),
    ("a restored tower keeps level 0's statistics", "towers/cc_pad_list.cpp",
     "            pad->SetLevel(level);\n            pad->CurrentTower()->ApplyLevelStats();\n",
     "            pad->SetLevel(level);\n"),
    ("level-4 towers come back at level 3", "towers/cc_pad_list.cpp",
     "m_saveRecords.push_back({pad->m_padId, pad->m_kind, pad->GetLevel()});",
     "m_saveRecords.push_back({pad->m_padId, pad->m_kind, pad->GetLevel() < 4 ? pad->GetLevel() : 3});"),
    ("stones come back whole", "assembly/cc_saved_game.cpp",
     "RestoreStone(stone.kind, stone.hp, stone.x, stone.y);",
     "RestoreStone(stone.kind, 0.0f, stone.x, stone.y);"),
    ("stones of kind 257 not saved", "enemies/cc_enemy_0_list.cpp",
     "if (enemy->m_active == 1 && enemy->m_kind >= ENEMY_STATIC_FIRST) {",
     "if (enemy->m_active == 1 && enemy->m_kind >= ENEMY_STATIC_FIRST && enemy->m_kind != 257) {"),
    # The launcher's texts.
    ("launcher title of another version", "launcher/start_u.cpp",
     "\"Quorvane: The Helmfirth v1.2\"", "\"Quorvane: The Helmfirth v1.0\""),
    ("launcher caption without its last mark", "launcher/start_u.cpp",
     "\"TRELMO GAME !!!\"", "\"TRELMO GAME !!\""),
    ("address label not in capitals", "launcher/start_u.cpp",
     "static_cast<char>(std::toupper(c))", "static_cast<char>(c)"),
    # The two mends undone.
    ("a game with no lives left is saved", "assembly/cc_saved_game.cpp",
     "if (world.m_lives < 1) return;", "if (world.m_lives < -1000) return;"),
    ("cleared coins still pay", "effects/cc_reward.cpp",
     "if (m_active == 1 && m_payoutTime > kPayoutDelay) {", "if (m_payoutTime > kPayoutDelay) {"),
    # The renderer's nearest sampling at one texel per pixel and the deferred clear.
    ("a quad stretched up and down only counts as one texel per pixel", "engine/trim_rules.cpp",
     "           std::fabs(std::fabs(vMax - vMin) * texH - (top - bottom)) <= kSlack;",
     "           true;"),
    ("a quad stretched across only counts as one texel per pixel", "engine/trim_rules.cpp",
     "           std::fabs(std::fabs(uMax - uMin) * texW - (right - left)) <= kSlack &&",
     "           true &&"),
    ("a first quad a pixel short of the top leaves the clear out", "engine/renderer.cpp",
     "                        std::fmax(corners[1], corners[5]) >= h;",
     "                        std::fmax(corners[1], corners[5]) >= h - 1;"),
    ("a first quad a pixel short of the bottom leaves the clear out", "engine/renderer.cpp",
     "                        std::fmin(corners[1], corners[5]) <= -h &&",
     "                        std::fmin(corners[1], corners[5]) <= -h + 1 &&"),
    ("a first quad a pixel short of the left leaves the clear out", "engine/renderer.cpp",
     "    const bool covers = upright && std::fmin(corners[0], corners[2]) <= -w &&",
     "    const bool covers = upright && std::fmin(corners[0], corners[2]) <= -w + 1 &&"),
    ("a first quad a pixel short of the right leaves the clear out", "engine/renderer.cpp",
     "                        std::fmax(corners[0], corners[2]) >= w &&",
     "                        std::fmax(corners[0], corners[2]) >= w - 1 &&"),
    ("a half-transparent first quad leaves the clear out", "engine/renderer.cpp",
     "    if (!(covers && HidesWhatLiesBelow(*firstImage))) {",
     "    if (!(covers && firstImage->m_texture->m_opaque)) {"),
    ("a first quad with clear texels leaves the clear out", "engine/renderer.cpp",
     "    if (!(covers && HidesWhatLiesBelow(*firstImage))) {",
     "    if (!(covers && firstImage->m_color.a >= 1.0f)) {"),
    # The progress files' lines and the unlock file.
    ("a write failure keyed by the temporary file's name", "saves/cc_save_files.cpp",
     "WriteFailures().Tell(path, std::string(path) + \": cannot \" + what",
     "WriteFailures().Tell(temporary.c_str(), std::string(path) + \": cannot \" + what"),
    ("a saved game the player may not read is not told", "saves/cc_save_files.cpp",
     "        case platform::FileProblem::kUnreadable:\n", ""),
    ("a negative unlock count is taken", "saves/cc_save_format.cpp",
     "if (!ParseSaveInt(firstLine, value) || value < 0) return 0;",
     "if (!ParseSaveInt(firstLine, value)) return 0;"),
    ("the unlock file read whole, refused on a control byte", "saves/cc_save_files.cpp",
     "    if (!ReadFirstLine(path, firstLine)) return 0;",
     "    std::vector<std::string> lines;\n    bool cut = false;\n"
     "    if (ReadLines(path, lines, cut) != LinesResult::OK) return 0;\n"
     "    firstLine = lines.empty() ? \"\" : lines[0];"),
    # Atlas images kept as their files give them, and the atlas lines.
    ("atlas images refused inside the drawing's range", "engine/atlas_reader.cpp",
     "constexpr double kMaxRectangleExtent = 1073741824.0;",
     "constexpr double kMaxRectangleExtent = 256.0;"),
    ("an atlas image's right edge left unchecked", "engine/atlas_reader.cpp",
     "static_cast<double>(rect[0]) + rect[2],", "rect[2],"),
    ("huge atlas rectangles kept", "engine/atlas_reader.cpp",
     "if (picture != nullptr && !IsWithinDrawingRange(rect)) {",
     "if (picture != nullptr && !IsWithinDrawingRange(rect) && false) {"),
    ("an echoed atlas text cut in the middle of a character", "engine/atlas_reader.cpp",
     "while (cut > 0 && IsContinuation(text[cut])) {",
     "while (false) {"),
    ("a texture's path echoed whole", "engine/texture_manager.cpp",
     "\"Texture \" + CCAtlasReader::Quoted(path) + \" \" + reason);",
     "\"Texture \\\"\" + std::string(path) + \"\\\" \" + reason);"),
    ("an infinite atlas number said to be non-numeric", "engine/atlas_reader.cpp",
     "(state == NumberState::kOutOfRange ? 4 : 0)", "(0)"),
    ("an atlas's internal subset not refused in upper case", "engine/atlas_reader.cpp",
     "if (StartsWithNoCase(text, i, \"<!doctype\") && HasInternalSubset(text, i)) {",
     "if (StartsWithNoCase(text, i, \"<!DOCTYPE\") && HasInternalSubset(text, i)) {"),
    ("an atlas's empty internal subset refused", "engine/atlas_reader.cpp",
     "            inSubset = true;", "            return true;"),
    ("an atlas refusal without its verb", "engine/atlas_reader.cpp",
     "*reason = \"has a comment that is not closed\";", "*reason = \"a comment is not closed\";"),
    # The atlas text's UTF-8 check.
    ("a four-byte UTF-8 lead taken for a three-byte one", "engine/atlas_reader.cpp",
     "lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4", "lead < 0xE0 ? 2 : lead < 0xF8 ? 3 : 4"),
    ("a three-byte UTF-8 lead taken for a two-byte one", "engine/atlas_reader.cpp",
     "lead < 0xC0 ? 1 : lead < 0xE0 ? 2 :", "lead < 0xC0 ? 1 : lead < 0xF0 ? 2 :"),
    ("a stray UTF-8 continuation byte taken", "engine/atlas_reader.cpp",
     "bool whole = !IsContinuation(text[i]);", "bool whole = true;"),
    # The still layer's mend and the boxes drawn before the pads.
    ("a mend leaves out the row above the pad", "app/cc_still_layer.cpp",
     "ClampedToInt(std::ceil(box.maxY + h), -2, height) + 1);",
     "ClampedToInt(std::ceil(box.maxY + h), -2, height));"),
    ("a mend leaves out the row below the pad", "app/cc_still_layer.cpp",
     "ClampedToInt(std::floor(box.minY + h), -1, height + 1) - 1);",
     "ClampedToInt(std::floor(box.minY + h), -1, height + 1));"),
    ("a mend leaves out the column left of the pad", "app/cc_still_layer.cpp",
     "ClampedToInt(std::floor(box.minX + w), -1, width + 1) - 1);",
     "ClampedToInt(std::floor(box.minX + w), -1, width + 1));"),
    ("a mend leaves out the column right of the pad", "app/cc_still_layer.cpp",
     "ClampedToInt(std::ceil(box.maxX + w), -2, width) + 1);",
     "ClampedToInt(std::ceil(box.maxX + w), -2, width));"),
    ("a mend loses the pad's own top row", "app/cc_still_layer.cpp",
     "ClampedToInt(std::ceil(box.maxY + h), -2, height) + 1);",
     "ClampedToInt(std::ceil(box.maxY + h), -2, height) - 1);"),
    ("an arrow's box taken unturned", "app/cc_screen_playing_draw.cpp",
     "ImageCorners(*g.image, g.x, g.y, g.angle, g.scaleX, g.scaleY, corners);",
     "ImageCorners(*g.image, g.x, g.y, 0.0f, g.scaleX, g.scaleY, corners);"),
    ("an arrow's box with its scales swapped", "app/cc_screen_playing_draw.cpp",
     "ImageCorners(*g.image, g.x, g.y, g.angle, g.scaleX, g.scaleY, corners);",
     "ImageCorners(*g.image, g.x, g.y, g.angle, g.scaleY, g.scaleX, corners);"),
]


def run(cmd, cwd=None, log=None):
    with open(log, "w") if log else open(os.devnull, "w") as out:
        return subprocess.run(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def copy_tree(root, src):
    files = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True,
                           check=True).stdout.decode().split("\0")
    if os.path.isdir(src):
        shutil.rmtree(src)
    for name in filter(None, files):
        target = os.path.join(src, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(root, name), target)


def test_targets(src, everything):
    """The test programs to build: every folder of tests/ without a build file
    of its own, the end-to-end tests only when asked for."""
    if everything:
        return ["all"]
    names = []
    tests = os.path.join(src, "tests")
    for group in sorted(os.listdir(tests)):
        folder = os.path.join(tests, group)
        if not os.path.isdir(folder) or group == "e2e":
            continue
        if os.path.exists(os.path.join(folder, "CMakeLists.txt")):
            continue
        if any(f.endswith(".cpp") for _, _, fs in os.walk(folder) for f in fs):
            names.append("test_" + group)
    return names


def end_to_end_tests(build):
    program = os.path.join(build, "tests", "test_e2e")
    if not os.path.exists(program):
        return []
    listing = subprocess.run([program, "--gtest_list_tests"], capture_output=True,
                             text=True).stdout
    names, suite = [], None
    for line in listing.splitlines():
        if not line.startswith(" "):
            suite = line.strip()
        elif suite:
            names.append(suite + line.strip().split()[0])
    return names


def listed_tests(build, suite):
    listing = subprocess.run(["ctest", "-N"], cwd=build, capture_output=True, text=True).stdout
    return re.findall(r"Test\s+#\d+: (" + suite + r"\.\S+)", listing)


def run_tests(build, exclude, log, jobs):
    cmd = ["ctest", "-j", str(jobs), "--timeout", "300"]
    # Programs left unbuilt (the end-to-end tests and the helper programs'
    # folders when not asked for) show as placeholders that always fail.
    patterns = [re.escape(n) for n in exclude] + [".*_NOT_BUILT"]
    cmd += ["-E", "^(" + "|".join(patterns) + ")$"]
    env = dict(os.environ, MESA_SHADER_CACHE_DISABLE="true")
    with open(log, "w") as out:
        rc = subprocess.run(cmd, cwd=build, stdout=out, stderr=subprocess.STDOUT, env=env).returncode
    failed = []
    with open(log) as f:
        for line in f:
            m = re.match(r"\s*\d+ - (\S+) \(", line)
            if m:
                failed.append(m.group(1))
    return rc, failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--all", action="store_true", help="run the end-to-end tests too")
    parser.add_argument("--list", action="store_true", help="list the faults and stop")
    parser.add_argument("--only", action="append", default=[], help="seed only faults with this text")
    args = parser.parse_args()

    faults = [f for f in FAULTS if not args.only or any(o in f[0] for o in args.only)]
    if args.list:
        for name, path, _, _ in faults:
            print(f"{path:40} {name}")
        return 0

    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    work = os.environ.get("QV_FAULTS_DIR", os.path.join(root, "build", "faults"))
    src, build = os.path.join(work, "src"), os.path.join(work, "build")
    os.makedirs(work, exist_ok=True)
    print(f"scratch copy in {work}", flush=True)
    copy_tree(root, src)
    subprocess.run([os.path.join(src, "tools", "ensure-deps.sh")], check=True)
    if not os.path.exists(os.path.join(build, "build.ninja")):
        subprocess.run(["cmake", "-S", src, "-B", build, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True, stdout=subprocess.DEVNULL)
    # As many as the processors this run may use (taskset narrows them).
    jobs = len(os.sched_getaffinity(0)) or 2
    targets = test_targets(src, args.all)
    build_cmd = ["cmake", "--build", build, "--target", *targets, "--", f"-j{jobs}"]

    print("baseline: building and running the tests without a fault", flush=True)
    if run(build_cmd, log=os.path.join(work, "baseline-build.log")) != 0:
        print("the unchanged copy does not build; see baseline-build.log")
        return 2
    exclude = []
    if not args.all:
        # Built once so that its test names are known and left out.
        run(["cmake", "--build", build, "--target", "test_e2e"], log=os.path.join(work, "e2e-build.log"))
        exclude = end_to_end_tests(build)
        # A whole run of a program this run does not build cannot start.
        exclude += [n for n in listed_tests(build, "WholeRun") if n.split(".", 1)[1] not in targets]
        # Nor are the benchmarks built, whose own tests start them.
        exclude += listed_tests(build, "Benchmarks")
    rc, failed = run_tests(build, exclude, os.path.join(work, "baseline-tests.log"), jobs)
    if rc != 0:
        print("the unchanged copy fails tests, so faults cannot be told apart:", ", ".join(failed))
        return 2

    results = []
    for index, (name, path, old, new) in enumerate(faults, 1):
        file = os.path.join(src, path)
        with open(file) as f:
            text = f.read()
        if text.count(old) != 1:
            results.append((name, "stale", []))
            print(f"[{index}/{len(faults)}] stale (text not found once): {name}", flush=True)
            continue
        started = time.time()
        with open(file, "w") as f:
            f.write(text.replace(old, new))
        try:
            if run(build_cmd, log=os.path.join(work, f"fault-{index}-build.log")) != 0:
                outcome, failed = "no build", []
            else:
                rc, failed = run_tests(build, exclude, os.path.join(work, f"fault-{index}-tests.log"), jobs)
                outcome = "caught" if rc != 0 else "MISSED"
        finally:
            with open(file, "w") as f:
                f.write(text)
        results.append((name, outcome, failed))
        shown = ", ".join(failed[:3]) + (" ..." if len(failed) > 3 else "")
        print(f"[{index}/{len(faults)}] {outcome:8} {name}  ({time.time() - started:.0f} s) {shown}",
              flush=True)
    # Leave the copy built as it stands.
    run(build_cmd, log=os.path.join(work, "final-build.log"))

    tried = [r for r in results if r[1] in ("caught", "MISSED")]
    caught = [r for r in tried if r[1] == "caught"]
    print(f"\n{len(tried)} faults tried, {len(caught)} caught, {len(tried) - len(caught)} missed"
          + (f"; {len(results) - len(tried)} stale or not building" if len(results) > len(tried) else ""))
    for name, outcome, _ in results:
        if outcome != "caught":
            print(f"  {outcome}: {name}")
    return 0 if len(caught) == len(tried) else 1


if __name__ == "__main__":
    sys.exit(main())
