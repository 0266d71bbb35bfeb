#include "assets/art/map_layouts.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace assets {
namespace {

// Fixed layouts of maps 0 to 9, in the game's run notation: runs split by
// "; ", each "L<list> y<y> x<x>[/<step>] <one character per pad>" where a dot
// is a pad without a stone and a letter a pad with one.
const char* const kFixedLayouts[10] = {
    // map 0
    "L1 y123 x-328/44 aaa.; L1 y78 x-328/44 bbb.; L1 y33 x-328/44 aaaa; "
    "L1 y-12 x-328/44 aaa.; L1 y-57 x-328/44 bbb.; L1 y-102 x-328/44 aaaaaa...; "
    "L1 y-147 x-328/44 aaaaaaaa.; L1 y-192 x-328/44 bbbbbbbb.; "
    "L1 y-237 x-328/44 aaaaaaaaa; L1 y-282 x-328/44 aaaaaaaaa.aaaaaa; "
    "L1 y245 x-328/44 aaa.aaaaaaaaaaaa; L1 y200 x-64/44 .aaaaaaaaa; "
    "L1 y155 x-64/44 bbbbbbbbbb; L1 y110 x-64/44 aaaaaaaaaa; "
    "L1 y65 x-64/44 .aaaaaaaaa; L1 y20 x-64/44 ...aaaaaaa; L1 y-25 x156/44 .bbbb; "
    "L1 y-70 x156/44 aaaaa; L1 y-115 x156/44 .aaaa; L1 y-160 x156/44 .aaaa",
    // map 1
    "L1 y250 x-342/42 aab.aaabcaa.abbcc; L1 y205 x-174/42 aabbaa; "
    "L1 y160 x-174/42 .abba.; L1 y115 x-174/42 aabbaa; L1 y70 x-174/42 .abba.; "
    "L1 y25 x-174/42 aabbaa; L1 y-20 x-174/42 .abba.; L1 y-65 x-174/42 aabbaa; "
    "L1 y-110 x-174/42 .abba.; L1 y-155 x-174/42 .abba.; L1 y121 x-342/42 b.; "
    "L1 y77 x-342/42 ba; L1 y33 x-342/42 b.; L1 y-11 x-342/42 ba; "
    "L1 y-55 x-342/42 b.; L1 y-99 x-342/42 ba; L1 y-143 x-342/42 b.; "
    "L1 y-187 x-342/42 ba; L1 y-231 x-342/42 b.; L1 y-275 x-342/42 ba; "
    "L1 y-278 x-260/41 bbbb.b.bbb; L1 y122 x155/42 .cc.; L1 y78 x155/42 acca; "
    "L1 y34 x155/42 .cc.; L1 y-10 x155/42 acca; L1 y-54 x155/42 .cc.; "
    "L1 y-98 x155/42 acca; L1 y-142 x155/42 .cc.; L1 y-186 x155/42 acca; "
    "L1 y-230 x155/42 .cc.; L1 y-274 x155/42 acca; L1 y-277 x323 a",
    // map 2
    "L1 y250 x-348/42 aaaaa.bbbbb.cccccc; L2 y130 x-348/42 aaaccc...cccaaa.; "
    "L1 y86 x-348/42 aaacccdddcccaaa.; L1 y42 x-348/42 aaaccc...cccaaa.; "
    "L2 y-78 x-278/42 .aaaccc...cccaaa; L1 y-122 x-278/42 .aaacccdddcccaaa; "
    "L1 y-166 x-278/42 .aaaccc...cccaaa; L2 y-288 x-348/42 aaaaa.bbbbb.cccccc",
    // map 3
    "L1 y250 x-342/42 aab.aaabcaa.abbcc; L2 y127 x-345/42 aa.aa.aa.aa.aaa.; "
    "L1 y83 x-345/42 abbbbccccbbbbaaa; L1 y39 x-345/42 .aaadddeedddaaa.; "
    "L2 y0 x159/42 bba.; L1 y-42 x159/42 ccaa; L1 y-84 x159/42 dda.; "
    "L1 y-126 x159/42 ccca; L2 y-168 x159/42 aac.; L1 y-85 x-274/43 aaabbbbaaa; "
    "L1 y-127 x-274/43 .aaccccaa.; L2 y-169 x-274/43 aa.abba.aa; "
    "L1 y-292 x-342/42 bb.abbba.bbba.bbb",
    // map 4
    "L1 y250 x-342/42 bbbaa.accca.aabbb; L2 y206 x162/42 aaaa; L1 y162 x162/42 dddd; "
    "L1 y118 x162/42 .aa.; L1 y74 x162/42 bbbb; L2 y30 x162/42 aaaa; "
    "L1 y-14 x162/42 .dd.; L1 y-58 x162/42 aaaa; L1 y-102 x162/42 eeee; "
    "L2 y-146 x162/42 .bb.; L2 y-103 x-278 .; L2 y-147 x-278 .; L1 y-103 x-234 b; "
    "L1 y-147 x-234 b; L1 y-103 x-190 a; L1 y-147 x-190 a; L1 y-103 x-146 a; "
    "L1 y-147 x-146 a; L1 y-103 x-102 a; L1 y-147 x-102 a; L1 y-103 x-58 a; "
    "L1 y-147 x-58 a; L1 y-103 x-14 .; L1 y-147 x-14 .; L1 y-103 x30 d; "
    "L1 y-147 x30 d; L1 y-103 x74 a; L1 y-147 x74 a; L2 y-103 x118 e; "
    "L2 y-147 x118 e; L1 y118 x-342/42 ddbba.bbdd; L1 y72 x-342/42 ddbbaabbdd; "
    "L2 y26 x-342/42 ddbba.bbdd; L1 y-270 x-342/42 eeeddcca.accddeee",
    // map 5
    "L1 y245 x-342/42 aabbb.ddeedd.bbbaa; L2 y127 x-342/42 ccccccc; "
    "L1 y83 x-342/42 ddddddd; L1 y39 x-342/42 aaaaaa.; L2 y-5 x-342/42 bbbbbbb; "
    "L1 y-124 x-280/41 .affffaa; L2 y-168 x-280/41 aadddda.; L2 y125 x129/41 .aha.; "
    "L1 y83 x129/41 ffgff; L2 y41 x129/41 addda; L1 y-1 x129/41 bbfbb; "
    "L2 y-43 x129/41 aadaa; L1 y-85 x129/41 .beb.; L2 y-127 x129/41 aaeaa; "
    "L1 y-169 x129/41 ffeff; L2 y-211 x129/41 ccacc; L1 y-253 x129/41 .acff; "
    "L1 y-294 x-342/43 hhggf.fgghh; L2 y-294 x129/41 aaagghh",
    // map 6
    "L1 y245 x-342/42 bcdefgh.abcdefgha; L2 y123 x-342/42 bcdefgh.abcdefg.; "
    "L2 y123 x120/42 aaaaa; L1 y79 x120/42 bbcc.; L1 y35 x120/42 ddeee; "
    "L1 y-9 x120/42 ffggg; L1 y-53 x120/42 bbbff; L1 y-97 x120/42 aaac.; "
    "L1 y-141 x120/42 dddgh; L2 y-185 x120/42 cccd.; L1 y-2 x-274/44 .adeda.; "
    "L2 y-47 x-274/44 abcdcba; L1 y-92 x-274/44 ccdedcc; L2 y-137 x-274/44 aaeheaa; "
    "L1 y-182 x-274/44 .ahhha.; L2 y-310 x-342 a; L1 y-310 x-300/42 acceegg.bbddffa; "
    "L2 y-310 x330 a",
    // map 7
    "L1 y245 x-342/42 aaabbb.ccceee.fff; L2 y120 x-342/42 bbhh.aaffddbbaa.; "
    "L1 y-7 x-276/42 .aagghhaabbff.bb; L2 y-137 x-342/42 aaabbb.ccbbbaaaa; "
    "L1 y-262 x-342/42 .bbffggh.hggffbb.",
    // map 8
    "L2 y245 x-342/42 bbdd.eeffaabbffgg; L1 y120 x-278/43 aabbff.ffaacc.; "
    "L2 y75 x-278/43 aabbddffddaaba; L1 y30 x-278/43 .aaffhhggffaa.; "
    "L2 y-15 x-278/43 aaddbba.bbddaa; L1 y-60 x-278/43 ddeeaaffaaeedd; "
    "L2 y-105 x-278/43 aaddffhhffddaa; L1 y-150 x-278/43 .aaff.aa.ffaa.; "
    "L2 y-277 x-342/42 bbffbb.ggdd.bbaad",
    // map 9
    "L2 y245 x-342/42 aa; L1 y245 x-258/42 abb.dddeeefff; L2 y245 x288/42 hh; "
    "L2 y201 x78/42 .aaafff; L1 y157 x78/42 gggeeea; L2 y113 x78/42 .aaaddd; "
    "L1 y120 x-342/42 cdb.g.f.; L2 y-15 x-272/45 .a..h.; "
    "L1 y-152 x-340/42 aa.f.f.eeecccaaa; L2 y-106 x80/42 .aacc.; "
    "L1 y-60 x80/42 ddeef.; L2 y-14 x80/42 aacce.; L2 y-277 x-342/42 aa; "
    "L1 y-277 x-258/42 aggg.; L2 y-277 x-48/42 hhh; L1 y-277 x78/42 .ggga; "
    "L2 y-277 x288/42 aa",
};

struct Grid {
    int x0;
    // Rows from the top (y 245, 44 px apart), split by "/"; one character per
    // cell from x0 in steps of 44: "-" no pad, upper case and "1" list 1,
    // lower case and "2" list 2.
    const char* cells;
};

// The pad grids of maps 10 to 19, as the game's seeded generator lays them out.
const Grid kGrids[10] = {
    // map 10
    {-328,
     "BgbgcB1DDGEeb2fG/"
     "----------------/"
     "----------------/"
     "hdfDdHC1AHE2GFD-/"
     "-------b--------/"
     "-------E--------/"
     "-gaaa--G--CcGbF-/"
     "-eegd--2--hDcCF-/"
     "-DcCC-----CbaFF-/"
     "-2cbD-----hhgf2-/"
     "----------------/"
     "----------------/"
     "GHB1BBbfgcf2hhhb"},
    // map 11
    {-346,
     "DbGeefhEG1ceHAAHG/"
     "-----------------/"
     "-----------------/"
     "ffHAh2----1aEfDF-/"
     "-----------------/"
     "-----------------/"
     "-DCac2-----------/"
     "-eBGfg-----------/"
     "-edbHa--1cAacDfe-/"
     "-1gDD2--EdaDfBHC-/"
     "-----------------/"
     "-----------------/"
     "GaB2ECfbEdFA2GDhH"},
    // map 12
    {-330,
     "FCBbGa1gfhH1BaAb/"
     "----------------/"
     "----------------/"
     "bgb2GBCcdHaGbb2-/"
     "----------------/"
     "----------------/"
     "-aD2hBgacHGb1---/"
     "----------------/"
     "----------------/"
     "-fdA2AdDBEEFAB1-/"
     "----------------/"
     "----------------/"
     "egadfgD1aDgGA1ac"},
    // map 13
    {-320,
     "dG1eAahgfdDgf2Fb/"
     "----------------/"
     "----------------/"
     "Bfhgd1----Ffe2g-/"
     "----------------/"
     "----------------/"
     "-1DDaeddfbCH2---/"
     "----------------/"
     "----------------/"
     "ChffBb2EAEAeG1e-/"
     "----------------/"
     "----------------/"
     "CGBFabfB1BFeHcg2"},
    // map 14
    {-320,
     "BEHHdd1gH1DfcFcH/"
     "----------------/"
     "----------------/"
     "-1Ggb1----2EEB1-/"
     "-gDaAA----AdcbA-/"
     "-BafBG----bdeHA-/"
     "-AHhEf----BDbfB-/"
     "-HfAAg----ddcHE-/"
     "-FCCbe----DhcGH-/"
     "-1ghA2----1DaG2-/"
     "----------------/"
     "----------------/"
     "Hbbf2Gdah1FH2BfH"},
    // map 15
    {-320,
     "AFHb2afc2Cde1Adb/"
     "----------------/"
     "----------------/"
     "FaD1g1----------/"
     "----------------/"
     "--------2GBB2---/"
     "-Ae1------------/"
     "-bea------------/"
     "-Gfb----EFefce2-/"
     "-CH2----BDccCb2-/"
     "----------------/"
     "----------------/"
     "abhheF1eacDA2DGb"},
    // map 16
    {-330,
     "CcCHGA1D1aFCcffE/"
     "----------------/"
     "----------------/"
     "----------11DBc-/"
     "----------dFDCe-/"
     "-cf22EHD--gbbEb-/"
     "----------fDecH-/"
     "----------2HDhb-/"
     "fGf2Ed----hFceC-/"
     "bef1Ah----b11Cd-/"
     "----------------/"
     "----------------/"
     "eCDegb22fabAACgA"},
    // map 17
    {-324,
     "EhhCcebgA1hCceGa/"
     "----------------/"
     "----------------/"
     "-cD21A----C21aB-/"
     "------2fe1------/"
     "------Cdbg------/"
     "cEG1--DDaC--2fbF/"
     "------CGfb------/"
     "------1Ge2------/"
     "-HHbB2----2aBAe-/"
     "----------------/"
     "----------------/"
     "eebGHFD1bCbGC2HF"},
    // map 18
    {-324,
     "eGegGg21hcGeECBF/"
     "----------------/"
     "----------------/"
     "------2GCehahh1-/"
     "------1cGGgEEe2-/"
     "----------------/"
     "----------------/"
     "---1--1ddhdcEgCe/"
     "------FdfEEECbHA/"
     "------2bFB2ACaFB/"
     "----------------/"
     "----------------/"
     "Bce1Cf2EGFD1hgch"},
    // map 19
    {-330,
     "ACEgc2CGDCbg2FEG/"
     "----------------/"
     "----------------/"
     "---1F2----2b2---/"
     "---aEa----hHe---/"
     "---2Ae----ah1---/"
     "----------------/"
     "----------------/"
     "-2ADHfeDCdgBed2-/"
     "-1DdEEaABEhCCD1-/"
     "----------------/"
     "----------------/"
     "bbeghBb22AAhhcDb"},
};

std::vector<PadSite> ParseFixed(const char* layout) {
    std::vector<PadSite> sites;
    const std::string text = layout;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("; ", start);
        if (end == std::string::npos) end = text.size();
        const std::string run = text.substr(start, end - start);
        start = end + 2;
        const int list = run[1] - '0';
        const size_t ys = run.find(" y"), xs = run.find(" x"), cs = run.rfind(' ');
        const float y = std::strtof(run.c_str() + ys + 2, nullptr);
        char* after = nullptr;
        const float x0 = std::strtof(run.c_str() + xs + 2, &after);
        const float step = (*after == '/') ? std::strtof(after + 1, nullptr) : 0.0f;
        const std::string pads = run.substr(cs + 1);
        for (size_t i = 0; i < pads.size(); ++i) {
            sites.push_back(PadSite{x0 + step * static_cast<float>(i), y, list, pads[i] != '.'});
        }
    }
    return sites;
}

std::vector<PadSite> ParseGrid(const Grid& grid) {
    std::vector<PadSite> sites;
    int row = 0, column = 0;
    for (const char* c = grid.cells; *c; ++c) {
        if (*c == '/') {
            ++row;
            column = 0;
            continue;
        }
        if (*c != '-') {
            const bool first = (*c >= 'A' && *c <= 'H') || *c == '1';
            const bool stone = *c != '1' && *c != '2';
            sites.push_back(PadSite{static_cast<float>(grid.x0 + 44 * column),
                                    static_cast<float>(245 - 44 * row), first ? 1 : 2, stone});
        }
        ++column;
    }
    return sites;
}

}  // namespace

std::vector<PadSite> PadSites(int map) {
    if (map >= 0 && map < 10) return ParseFixed(kFixedLayouts[map]);
    if (map >= 10 && map < 20) return ParseGrid(kGrids[map - 10]);
    return {};
}

}  // namespace assets
