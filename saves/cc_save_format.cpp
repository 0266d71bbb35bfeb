#include "saves/cc_save_format.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string FormatInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// "%f" of the largest float is 47 characters with its sign.
std::string FormatFloat(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

// The value that "%f" of `value` reads back as. Six decimals hold less than a
// float does near zero (1e-7 is written "0.000000", 1.0000001 "1.000000"), so
// a position read from a hand-written line is kept as its own written text
// holds it: what the reader keeps is then what the writer writes and the
// reader takes back, bit for bit. The text the game writes is such a value
// already and reads unchanged.
float AsWritten(float value) {
    return std::strtof(FormatFloat(value).c_str(), nullptr);
}

// A stone's hit points are kept as a float and written back "%f". From
// 2147483584 up that float is 2^31, which the reader would take as a number
// beyond int: such a count could not be written back and read again.
bool HitPointsWriteBack(int hp) {
    constexpr float kPastIntMax = 2147483648.0f;  // 2^31
    return hp >= 0 && static_cast<float>(hp) < kPastIntMax;
}

}  // namespace

bool ParseSaveInt(const std::string& line, int& value) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    long long magnitude = 0;
    for (; i < line.size() && IsDigit(line[i]); ++i) {
        magnitude = magnitude * 10 + (line[i] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN) return false;
    value = static_cast<int>(signedValue);
    return true;
}

bool ParseSaveFloat(const std::string& line, float& value) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Copy only the decimal form, so that words such as "nan" or "inf" and
    // hexadecimal numbers do not count as numbers here.
    std::string number;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) number.push_back(line[i++]);
    size_t digits = 0;
    for (; i < line.size() && IsDigit(line[i]); ++i, ++digits) number.push_back(line[i]);
    if (i < line.size() && line[i] == '.') {
        number.push_back(line[i++]);
        for (; i < line.size() && IsDigit(line[i]); ++i, ++digits) number.push_back(line[i]);
    }
    if (digits == 0) {
        value = 0.0f;
        return true;
    }
    if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
        size_t j = i + 1;
        if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
        if (j < line.size() && IsDigit(line[j])) {
            number.append(line, i, j - i);
            for (; j < line.size() && IsDigit(line[j]); ++j) number.push_back(line[j]);
        }
    }
    const float parsed = std::strtof(number.c_str(), nullptr);
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

std::vector<std::string> SavedGameLines(const CCSavedGame& game) {
    std::vector<std::string> lines = {
        FormatInt(game.map),
        FormatInt(game.wave),
        FormatInt(game.difficulty),
        FormatInt(game.money),
        FormatInt(game.lives),
        FormatInt(static_cast<int>(game.towers.size())),
        FormatInt(static_cast<int>(game.stones.size())),
    };
    for (const CCSavedTower& tower : game.towers) {
        lines.push_back(FormatInt(tower.padId));
        lines.push_back(FormatInt(tower.kind));
        lines.push_back(FormatInt(tower.level));
    }
    for (const CCSavedStone& stone : game.stones) {
        lines.push_back(FormatInt(stone.kind));
        lines.push_back(FormatFloat(stone.hp));
        lines.push_back(FormatFloat(stone.x));
        lines.push_back(FormatFloat(stone.y));
    }
    return lines;
}

const char* ParseSavedGame(const std::vector<std::string>& lines, CCSavedGame& game) {
    if (lines.size() < 7) return "truncated";
    int header[7];
    for (int i = 0; i < 7; ++i) {
        if (!ParseSaveInt(lines[i], header[i])) return "number out of range";
    }
    CCSavedGame loaded;
    loaded.map = header[0];
    loaded.wave = header[1];
    loaded.difficulty = header[2];
    loaded.money = header[3];
    loaded.lives = header[4];
    const int towerCount = header[5];
    const int stoneCount = header[6];
    if (!IsMapNumber(loaded.map)) return "unknown map";
    if (loaded.wave < 1 || loaded.difficulty < 0 || loaded.difficulty > 2) {
        return "wave or difficulty out of range";
    }
    if (towerCount < 0 || towerCount > kMaxSavedTowers || stoneCount < 0 ||
        stoneCount > kMaxSavedStones) {
        return "record count out of range";
    }
    const size_t needed = 7 + 3 * static_cast<size_t>(towerCount) + 4 * stoneCount;
    if (lines.size() < needed) return "truncated";
    size_t next = 7;
    for (int t = 0; t < towerCount; ++t) {
        CCSavedTower tower;
        if (!ParseSaveInt(lines[next], tower.padId) || !ParseSaveInt(lines[next + 1], tower.kind) ||
            !ParseSaveInt(lines[next + 2], tower.level) || tower.kind < 0 ||
            tower.kind >= kTowerKindCount || tower.level < 0 || tower.level > kTowerTopLevel) {
            return "tower record out of range";
        }
        next += 3;
        loaded.towers.push_back(tower);
    }
    for (int s = 0; s < stoneCount; ++s) {
        CCSavedStone stone;
        int hp = 0;
        if (!ParseSaveInt(lines[next], stone.kind) || !ParseSaveInt(lines[next + 1], hp) ||
            !ParseSaveFloat(lines[next + 2], stone.x) ||
            !ParseSaveFloat(lines[next + 3], stone.y) || !kStoneKinds.Contains(stone.kind) ||
            !HitPointsWriteBack(hp)) {
            return "stone record out of range";
        }
        stone.hp = static_cast<float>(hp);
        stone.x = AsWritten(stone.x);
        stone.y = AsWritten(stone.y);
        next += 4;
        loaded.stones.push_back(stone);
    }
    game = std::move(loaded);
    return nullptr;
}

std::string UnlockedCountLine(int count) {
    return FormatInt(count);
}

int ParseUnlockedCount(const std::string& firstLine) {
    int value = 0;
    // A negative count would lock even the first mission.
    if (!ParseSaveInt(firstLine, value) || value < 0) return 0;
    return value;
}
