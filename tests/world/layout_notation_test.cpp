// Every pad of every fixed layout and every free-standing stone, compared with
// the layouts written out here in a short notation of runs of pads. The
// notation is read here by a reader of its own, so a slip in the game's tables
// or in these lines shows as a difference.
//
// A layout is a list of runs "L<list> y<y> x<x>[/<step>] <pads>", one character
// per pad ('.' no stone, a to h stones 250 to 257), ids from 1 in writing order.
// A stone line is a list of "<letter> <x>,<y>".
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "world/pad_layouts.h"

namespace {

// One map or mission written in the notation. `count` is how many pads or stones reading `text`
// must give. It is checked against the reader's output before anything is compared with the game,
// so a dropped or doubled character in these lines fails on its own instead of showing up as a
// shift of every later id.
struct Notation {
    int number;  // map or mission
    int count;   // pads or stones the line holds
    const char* text;
};

// clang-format off
const Notation kLayouts[] = {
    {0, 158,
     "L1 y123 x-328/44 aaa.; L1 y78 x-328/44 bbb.; L1 y33 x-328/44 aaaa; "
     "L1 y-12 x-328/44 aaa.; L1 y-57 x-328/44 bbb.; L1 y-102 x-328/44 aaaaaa...; "
     "L1 y-147 x-328/44 aaaaaaaa.; L1 y-192 x-328/44 bbbbbbbb.; "
     "L1 y-237 x-328/44 aaaaaaaaa; L1 y-282 x-328/44 aaaaaaaaa.aaaaaa; "
     "L1 y245 x-328/44 aaa.aaaaaaaaaaaa; L1 y200 x-64/44 .aaaaaaaaa; "
     "L1 y155 x-64/44 bbbbbbbbbb; L1 y110 x-64/44 aaaaaaaaaa; L1 y65 x-64/44 .aaaaaaaaa; "
     "L1 y20 x-64/44 ...aaaaaaa; L1 y-25 x156/44 .bbbb; L1 y-70 x156/44 aaaaa; "
     "L1 y-115 x156/44 .aaaa; L1 y-160 x156/44 .aaaa"},
    {1, 142,
     "L1 y250 x-342/42 aab.aaabcaa.abbcc; L1 y205 x-174/42 aabbaa; "
     "L1 y160 x-174/42 .abba.; L1 y115 x-174/42 aabbaa; L1 y70 x-174/42 .abba.; "
     "L1 y25 x-174/42 aabbaa; L1 y-20 x-174/42 .abba.; L1 y-65 x-174/42 aabbaa; "
     "L1 y-110 x-174/42 .abba.; L1 y-155 x-174/42 .abba.; L1 y121 x-342/42 b.; "
     "L1 y77 x-342/42 ba; L1 y33 x-342/42 b.; L1 y-11 x-342/42 ba; L1 y-55 x-342/42 b.; "
     "L1 y-99 x-342/42 ba; L1 y-143 x-342/42 b.; L1 y-187 x-342/42 ba; "
     "L1 y-231 x-342/42 b.; L1 y-275 x-342/42 ba; L1 y-278 x-260/41 bbbb.b.bbb; "
     "L1 y122 x155/42 .cc.; L1 y78 x155/42 acca; L1 y34 x155/42 .cc.; "
     "L1 y-10 x155/42 acca; L1 y-54 x155/42 .cc.; L1 y-98 x155/42 acca; "
     "L1 y-142 x155/42 .cc.; L1 y-186 x155/42 acca; L1 y-230 x155/42 .cc.; "
     "L1 y-274 x155/42 acca; L1 y-277 x323 a"},
    {2, 132,
     "L1 y250 x-348/42 aaaaa.bbbbb.cccccc; L2 y130 x-348/42 aaaccc...cccaaa.; "
     "L1 y86 x-348/42 aaacccdddcccaaa.; L1 y42 x-348/42 aaaccc...cccaaa.; "
     "L2 y-78 x-278/42 .aaaccc...cccaaa; L1 y-122 x-278/42 .aaacccdddcccaaa; "
     "L1 y-166 x-278/42 .aaaccc...cccaaa; L2 y-288 x-348/42 aaaaa.bbbbb.cccccc"},
    {3, 132,
     "L1 y250 x-342/42 aab.aaabcaa.abbcc; L2 y127 x-345/42 aa.aa.aa.aa.aaa.; "
     "L1 y83 x-345/42 abbbbccccbbbbaaa; L1 y39 x-345/42 .aaadddeedddaaa.; "
     "L2 y0 x159/42 bba.; L1 y-42 x159/42 ccaa; L1 y-84 x159/42 dda.; "
     "L1 y-126 x159/42 ccca; L2 y-168 x159/42 aac.; L1 y-85 x-274/43 aaabbbbaaa; "
     "L1 y-127 x-274/43 .aaccccaa.; L2 y-169 x-274/43 aa.abba.aa; "
     "L1 y-292 x-342/42 bb.abbba.bbba.bbb"},
    {4, 120,
     "L1 y250 x-342/42 bbbaa.accca.aabbb; L2 y206 x162/42 aaaa; L1 y162 x162/42 dddd; "
     "L1 y118 x162/42 .aa.; L1 y74 x162/42 bbbb; L2 y30 x162/42 aaaa; "
     "L1 y-14 x162/42 .dd.; L1 y-58 x162/42 aaaa; L1 y-102 x162/42 eeee; "
     "L2 y-146 x162/42 .bb.; L2 y-103 x-278 .; L2 y-147 x-278 .; L1 y-103 x-234 b; "
     "L1 y-147 x-234 b; L1 y-103 x-190 a; L1 y-147 x-190 a; L1 y-103 x-146 a; "
     "L1 y-147 x-146 a; L1 y-103 x-102 a; L1 y-147 x-102 a; L1 y-103 x-58 a; "
     "L1 y-147 x-58 a; L1 y-103 x-14 .; L1 y-147 x-14 .; L1 y-103 x30 d; L1 y-147 x30 d; "
     "L1 y-103 x74 a; L1 y-147 x74 a; L2 y-103 x118 e; L2 y-147 x118 e; "
     "L1 y118 x-342/42 ddbba.bbdd; L1 y72 x-342/42 ddbbaabbdd; "
     "L2 y26 x-342/42 ddbba.bbdd; L1 y-270 x-342/42 eeeddcca.accddeee"},
    {5, 130,
     "L1 y245 x-342/42 aabbb.ddeedd.bbbaa; L2 y127 x-342/42 ccccccc; "
     "L1 y83 x-342/42 ddddddd; L1 y39 x-342/42 aaaaaa.; L2 y-5 x-342/42 bbbbbbb; "
     "L1 y-124 x-280/41 .affffaa; L2 y-168 x-280/41 aadddda.; L2 y125 x129/41 .aha.; "
     "L1 y83 x129/41 ffgff; L2 y41 x129/41 addda; L1 y-1 x129/41 bbfbb; "
     "L2 y-43 x129/41 aadaa; L1 y-85 x129/41 .beb.; L2 y-127 x129/41 aaeaa; "
     "L1 y-169 x129/41 ffeff; L2 y-211 x129/41 ccacc; L1 y-253 x129/41 .acff; "
     "L1 y-294 x-342/43 hhggf.fgghh; L2 y-294 x129/41 aaagghh"},
    {6, 125,
     "L1 y245 x-342/42 bcdefgh.abcdefgha; L2 y123 x-342/42 bcdefgh.abcdefg.; "
     "L2 y123 x120/42 aaaaa; L1 y79 x120/42 bbcc.; L1 y35 x120/42 ddeee; "
     "L1 y-9 x120/42 ffggg; L1 y-53 x120/42 bbbff; L1 y-97 x120/42 aaac.; "
     "L1 y-141 x120/42 dddgh; L2 y-185 x120/42 cccd.; L1 y-2 x-274/44 .adeda.; "
     "L2 y-47 x-274/44 abcdcba; L1 y-92 x-274/44 ccdedcc; L2 y-137 x-274/44 aaeheaa; "
     "L1 y-182 x-274/44 .ahhha.; L2 y-310 x-342 a; L1 y-310 x-300/42 acceegg.bbddffa; "
     "L2 y-310 x330 a"},
    {7, 82,
     "L1 y245 x-342/42 aaabbb.ccceee.fff; L2 y120 x-342/42 bbhh.aaffddbbaa.; "
     "L1 y-7 x-276/42 .aagghhaabbff.bb; L2 y-137 x-342/42 aaabbb.ccbbbaaaa; "
     "L1 y-262 x-342/42 .bbffggh.hggffbb."},
    {8, 132,
     "L2 y245 x-342/42 bbdd.eeffaabbffgg; L1 y120 x-278/43 aabbff.ffaacc.; "
     "L2 y75 x-278/43 aabbddffddaaba; L1 y30 x-278/43 .aaffhhggffaa.; "
     "L2 y-15 x-278/43 aaddbba.bbddaa; L1 y-60 x-278/43 ddeeaaffaaeedd; "
     "L2 y-105 x-278/43 aaddffhhffddaa; L1 y-150 x-278/43 .aaff.aa.ffaa.; "
     "L2 y-277 x-342/42 bbffbb.ggdd.bbaad"},
    {9, 103,
     "L2 y245 x-342/42 aa; L1 y245 x-258/42 abb.dddeeefff; L2 y245 x288/42 hh; "
     "L2 y201 x78/42 .aaafff; L1 y157 x78/42 gggeeea; L2 y113 x78/42 .aaaddd; "
     "L1 y120 x-342/42 cdb.g.f.; L2 y-15 x-272/45 .a..h.; "
     "L1 y-152 x-340/42 aa.f.f.eeecccaaa; L2 y-106 x80/42 .aacc.; L1 y-60 x80/42 ddeef.; "
     "L2 y-14 x80/42 aacce.; L2 y-277 x-342/42 aa; L1 y-277 x-258/42 aggg.; "
     "L2 y-277 x-48/42 hhh; L1 y-277 x78/42 .ggga; L2 y-277 x288/42 aa"},
    {50, 19,
     "L1 y85 x-160 .; L1 y42 x-160 a; L1 y-1 x-160 .; L1 y-44 x-160 a; L1 y-87 x-160 .; "
     "L2 y55 x-75 b; L2 y10 x-75 .; L2 y-35 x-75 a; L2 y-80 x-75 .; L1 y-80 x-25 .; "
     "L1 y44 x13 a; L1 y2 x13 .; L1 y44 x61 .; L1 y2 x61 .; L1 y-46 x61 .; L1 y-91 x61 c; "
     "L2 y2 x109 .; L2 y-46 x109 a; L2 y-91 x109 ."},
    {51, 21,
     "L2 y60 x-150 .; L2 y16 x-150 a; L2 y-28 x-150 .; L2 y-72 x-150 d; L1 y16 x-104 .; "
     "L1 y-28 x-104 a; L1 y-72 x-104 .; L1 y16 x-58 .; L1 y-28 x-58 a; L1 y-72 x-58 .; "
     "L2 y-28 x-12 .; L2 y-72 x-12 d; L1 y-28 x34 .; L1 y-72 x34/46 e.a.; L2 y54 x112 a; "
     "L2 y8 x112 .; L1 y54 x156 .; L1 y8 x156 ."},
    {52, 20,
     "L1 y60 x-160 .; L2 y12 x-160 a; L1 y62 x-84 .; L1 y18 x-84 b; L1 y-26 x-84 c; "
     "L1 y-70 x-84/-44 .a.; L2 y60 x-2 .; L1 y11 x-2 d; L1 y-38 x-2 a; L2 y-87 x-2 b; "
     "L1 y60 x80 .; L1 y16 x80 b; L1 y-28 x80 a; L1 y-72 x80/44 .a.; L2 y60 x158 c; "
     "L1 y12 x158 ."},
    {53, 20,
     "L1 y60 x-168 .; L2 y16 x-168 a; L1 y-28 x-168 f; L2 y-72 x-168 b; L1 y50 x-91 g; "
     "L2 y6 x-91 f; L1 y-38 x-91 b; L2 y-82 x-91 .; L1 y50 x-49 .; L2 y50 x-7 a; "
     "L1 y50 x35 .; L2 y-35 x-11 .; L1 y-81 x-11 f; L2 y-85 x71 b; L1 y-85 x115 .; "
     "L2 y-85 x159 a; L1 y55 x120 c; L2 y5 x120 .; L1 y55 x164 .; L2 y5 x164 f"},
    {54, 20,
     "L2 y55 x-160 f; L1 y9 x-160 h; L2 y-37 x-160 a; L1 y-83 x-160 .; L2 y55 x-84 .; "
     "L1 y9 x-84 a; L2 y-37 x-84 f; L1 y-83 x-84 g; L2 y55 x-2 .; L1 y9 x-2 d; "
     "L2 y-37 x-2 b; L1 y-83 x-2 .; L2 y55 x80 .; L1 y9 x80 b; L2 y-37 x80 d; "
     "L1 y-83 x80 f; L1 y55 x159 g; L1 y9 x159 a; L1 y-37 x159 d; L1 y-83 x159 ."},
    {55, 23,
     "L2 y40 x-165/42 .a; L1 y40 x-81/42 .d.f.; L2 y40 x129/42 a.; L2 y-42 x-118/46 b.; "
     "L1 y-42 x-26/46 f.c; L2 y-42 x112/46 .a; L2 y-86 x-118/46 .a; L1 y-86 x-26/46 b.d; "
     "L2 y-86 x112/46 g."},
    {56, 24,
     "L2 y42 x-160 .; L1 y-2 x-160 f; L2 y-46 x-160 .; L2 y42 x-116 a; L1 y-2 x-116 b; "
     "L2 y-46 x-116 c; L1 y42 x-72 a; L2 y-2 x-72 .; L1 y-46 x-72 a; L1 y42 x-28 .; "
     "L2 y-2 x-28 f; L1 y-46 x-28 .; L2 y42 x16 b; L1 y-2 x16 f; L2 y-46 x16 c; "
     "L2 y42 x60 b; L1 y-2 x60 .; L2 y-46 x60 f; L1 y42 x104 g; L2 y-2 x104 h; "
     "L1 y-46 x104 .; L1 y42 x148 .; L2 y-2 x148 f; L1 y-46 x148 ."},
    {57, 20,
     "L2 y50 x-150 g; L1 y3 x-150 b; L2 y-44 x-150 a; L1 y-88 x-150 .; L2 y50 x-106 f; "
     "L1 y3 x-106 a; L2 y-44 x-106 .; L1 y50 x-62 g; L2 y3 x-62 .; L1 y-44 x-62 a; "
     "L2 y50 x-18 f; L1 y3 x-18 .; L2 y50 x26 a; L1 y3 x26 .; L2 y50 x70 h; L1 y3 x70 .; "
     "L2 y50 x114 g; L1 y3 x114 .; L2 y50 x158 a; L1 y3 x158 ."},
    {58, 18,
     "L1 y62 x-168/42 .a.b.a.b.; L2 y-65 x-172/42 .a.c.b.a."},
    {59, 23,
     "L1 y65 x-163 d; L2 y24 x-163 .; L1 y-17 x-163 c; L2 y-89 x-163 .; L1 y65 x-83 a; "
     "L2 y24 x-83 .; L1 y-17 x-83 d; L1 y-89 x-83 .; L2 y65 x-3 b; L1 y24 x-3 .; "
     "L2 y-17 x-3 c; L1 y-89 x-3 .; L2 y65 x39 a; L1 y24 x39 a; L2 y-17 x39 a; "
     "L1 y65 x81 .; L2 y24 x81 c; L1 y-17 x81 f; L2 y-58 x81 .; L1 y42 x158 a; "
     "L2 y0 x158 .; L1 y-42 x158 a; L2 y-84 x158 ."},
};

// Missions 50 to 59, one entry each. The stones are listed in the order FreeStandingStones must
// return them, because the test compares by position. Letters map to kinds as in the layouts, so
// 'e' is 254.
const Notation kStoneLines[] = {
    {50, 9,
     "a -203,85; c -203,42; a -203,-1; d -203,-44; a -203,-87; c -75,-125; b -25,-125; "
     "a 13,86; e 61,86"},
    {51, 10,
     "a 112,100; b 156,100; c -150,-116; b -104,-116; a -58,-116; c -12,-116; d 34,-116; "
     "a 80,-116; c 126,-116; f 172,-116"},
    {52, 13,
     "a -216,-70; c -216,-114; d -172,-114; b -128,-114; c -84,-114; a 212,-72; "
     "c 80,-116; d 124,-116; e 168,-116; g 212,-116; g -160,108; c -2,108; a 158,108"},
    {53, 8,
     "e -168,-116; c -91,94; a -47,94; b -3,94; d 41,94; a -11,-127; f 208,55; h 208,5"},
    {54, 5,
     "b -160,101; d -2,101; f 159,101; g -84,-129; h 80,-129"},
    {55, 18,
     "b -165,84; a -123,84; c -81,84; f -39,84; a 3,84; e 45,84; f 87,84; g 129,84; "
     "b 171,84; f 213,84; a 213,40; c -118,-130; a -72,-130; d -26,-130; c 20,-130; "
     "e 66,-130; a 112,-130; b 158,-130"},
    {56, 3,
     "e 192,42; g 192,-2; h 192,-46"},
    {57, 11,
     "b -150,97; a -106,97; d -62,97; f -18,97; a 26,97; b 70,97; c 114,97; f 158,97; "
     "a 202,97; c 202,50; g 202,3"},
    {58, 22,
     "a -168,109; c -126,109; f -84,109; d -42,109; a 0,109; c 42,109; h 84,109; "
     "c 126,109; a 168,109; f 210,109; d 210,62; b -214,-65; a -214,-112; d -172,-112; "
     "h -130,-112; d -88,-112; c -46,-112; e -4,-112; c 38,-112; a 80,-112; g 122,-112; "
     "d 164,-112"},
    {59, 8,
     "g -207,65; d -207,24; f -207,-17; e -83,106; h -83,-130; e 81,-99; g 81,-140; "
     "h 158,84"},
};
// clang-format on

std::vector<std::string> Items(const std::string& text) {
    // Splits on the two-character separator "; " and keeps everything between separators as it is,
    // so "a 1,2; b 3,4" gives "a 1,2" and "b 3,4". An empty text still gives one empty item, and a
    // trailing "; " gives a final empty item, because the loop runs while start is at most the
    // size. Such an item then fails to read and is reported.
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find("; ", start);
        // With npos as the length, substr takes the rest of the text, so the last item needs no
        // separator after it.
        items.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        // Skips both the ';' and the space, so the next item starts on its first real character;
        // the %c in ReadStones relies on this.
        start = end + 2;
    }
    return items;
}

// '.' is no stone (0), and 'a' to 'h' are 250 to 257; for example, 'c' is 252. Other characters
// are not rejected here.
int StoneOf(char c) {
    return c == '.' ? 0 : 250 + (c - 'a');
}

// Expands every run into one pad per character. Ids count from 1 across all runs in the order they
// are written, not per run, so the text must list runs in the same order as the game's table for
// the ids to line up.
std::vector<PadEntry> ReadLayout(const std::string& text) {
    std::vector<PadEntry> pads;
    int id = 1;
    for (const std::string& run : Items(text)) {
        int list = 0, y = 0, x = 0, step = 0;
        char stones[64] = {};
        // The stepped form is tried first. On a single-pad run such as "L1 y-103 x-234 b", the
        // literal '/' does not match the space after the x value, so sscanf stops with 3 fields
        // and the plain form below reads the run. A negative step such as x-84/-44 is read as it
        // is and makes the run go left. %63s keeps the copy inside the 64-byte buffer, so
        // characters past the 63rd of a run are left unread.
        if (std::sscanf(run.c_str(), "L%d y%d x%d/%d %63s", &list, &y, &x, &step, stones) != 5) {
            // Cleared so that a run read by the plain form puts all its pads at x.
            step = 0;
            if (std::sscanf(run.c_str(), "L%d y%d x%d %63s", &list, &y, &x, stones) != 4) {
                // A run that fits neither form is reported and skipped. It takes no ids, so the
                // pads after it get ids one lower and the count check fails as well.
                ADD_FAILURE() << "cannot read run '" << run << "'";
                continue;
            }
        }
        // Pad i of a run stands at x + step * i on the run's y. For example, "L1 y123 x-328/44
        // aaa." gives x -328, -284 and -240 with stone 250, then -196 with none: ids 1 to 4 of map
        // 0. The constants 0, 40 and 40 are the same for every pad, so Describe checks that the
        // game gives each pad those values too.
        for (int i = 0; stones[i] != '\0'; ++i) {
            pads.push_back({list, id++, 0, StoneOf(stones[i]), static_cast<float>(x + step * i),
                            static_cast<float>(y), 40, 40});
        }
    }
    return pads;
}

// Reads "<letter> <x>,<y>" items in order. %c takes the very first character without skipping
// spaces, which is why Items must strip the space after each ';'. For example, "e 192,42" gives
// kind 254 at 192,42.
std::vector<StonePlacement> ReadStones(const std::string& text) {
    std::vector<StonePlacement> stones;
    for (const std::string& item : Items(text)) {
        char letter = 0;
        int x = 0, y = 0;
        if (std::sscanf(item.c_str(), "%c %d,%d", &letter, &x, &y) != 3) {
            // A bad item is reported and left out, so the count check in the test fails as well.
            ADD_FAILURE() << "cannot read stone '" << item << "'";
            continue;
        }
        stones.push_back({StoneOf(letter), static_cast<float>(x), static_cast<float>(y)});
    }
    return stones;
}

// Puts every field of a pad on one line, so a single EXPECT_EQ on two strings reports all
// differences of a pad at once, with both pads written out in full. The id is included, so pads in
// a different order show as mismatches.
std::string Describe(const PadEntry& p) {
    std::ostringstream s;
    s << "L" << p.list << " id " << p.id << " stone " << p.obstacleKind << " at " << p.x << ","
      << p.y << " kind " << p.kind << " size " << p.width << "x" << p.height;
    return s.str();
}

}  // namespace

TEST(LayoutNotation, EveryFixedPadIsWhereTheLayoutWritesIt) {
    // Twenty layouts, maps 0 to 9 and missions 50 to 59; a missing or extra entry stops the test
    // here.
    ASSERT_EQ(std::size(kLayouts), 20u);
    for (const Notation& layout : kLayouts) {
        SCOPED_TRACE("map " + std::to_string(layout.number));
        const std::vector<PadEntry> want = ReadLayout(layout.text);
        // Checks the notation against its own count first. An ASSERT here ends the whole test, so
        // later maps are not compared until this one reads correctly.
        ASSERT_EQ(static_cast<int>(want.size()), layout.count);
        // Compared index by index: the game must give the same pads in the same sequence, not just
        // the same set.
        const std::vector<PadEntry> got = FixedPadLayout(layout.number);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(Describe(got[i]), Describe(want[i]));
        }
    }
}

TEST(LayoutNotation, EveryFreeStandingStoneIsWhereTheLineWritesIt) {
    ASSERT_EQ(std::size(kStoneLines), 10u);
    for (const Notation& line : kStoneLines) {
        SCOPED_TRACE("mission " + std::to_string(line.number));
        const std::vector<StonePlacement> want = ReadStones(line.text);
        // The line must read into exactly its stated number of stones before it is compared with
        // the game.
        ASSERT_EQ(static_cast<int>(want.size()), line.count);
        const std::vector<StonePlacement> got = FreeStandingStones(line.number);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].kind, want[i].kind) << i;
            // Exact float comparison holds here because both sides come from whole numbers, which
            // a float represents exactly at these sizes.
            EXPECT_EQ(got[i].x, want[i].x) << i;
            EXPECT_EQ(got[i].y, want[i].y) << i;
        }
    }
}
