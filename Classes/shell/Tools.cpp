/*
 * Provides static helpers for the rest of the game: text and number conversion, rectangles and
 * point patterns, nested arrays, node handling, and the lookups that lead to animation names. For
 * those names an angle goes through getDirByRadians to a direction, which the name builders turn
 * into a clip suffix. The only state kept here is the angle trio m_fRadians, m_fRadians1 and
 * m_fRadians2, rewritten by createARandomPointInCircle and createRandomPointFromEndPos, so a
 * caller who wants those values must read them before the next such call. The random helpers draw
 * from lrand48, so their results depend on its seed and on the order of calls.
 */
#include "shell/Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sstream>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextLabel.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/tilemap/TMXTiledMap.h"

using engine::Rect;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {

using engine::kPi;
constexpr float kOneDegree = kPi / 180.f;
constexpr std::size_t kFormatBufferBytes = 512;
// Below this distance createRandomPointFromEndPos aims 400 points out instead of at the end.
constexpr float kEndPosMinDistance = 400.f;

struct MissionName {
    const char* text;
    int type;
};
// Texts are compared whole, so "Rescue_Animal" does not catch "Rescue_Animal_Mode" and the order
// of the rows does not matter.
constexpr MissionName kMissionNames[] = {
    {"Rescue_Animal_Mode", Mission_SurviveWaves},
    {"Rescue_Animal", Mission_KillCount},
    {"Limit_Time", Mission_HoldOut},
    {"Reach_End", Mission_ReachEnd},
    {"boss_0", Mission_KillBoss14},
    {"boss_2", Mission_KillBoss15},
};

// Direction sectors of t = -(angle in degrees), tested in order; the first that holds decides.
struct DirSector {
    float lo;
    bool loInclusive;
    float hi;
    bool hiInclusive;
    EightDirection dir;
};
constexpr float kInf = std::numeric_limits<float>::infinity();
// Sixteen sectors of 22.5 degrees, centred on multiples of 22.5. Because t is the negated angle,
// positive values point down. Dir_Left needs two rows, since the angle jumps between 180 and -180
// there. Going up in t, the three steps of each quadrant run 3, 2, 1, so the suffix number does
// not tell the distance from the horizontal.
constexpr DirSector kDirSectors[] = {
    {-11.25f, true, 11.25f, true, Dir_Right},
    {11.25f, false, 33.75f, false, Dir_DownRight3},
    {33.75f, false, 56.25f, false, Dir_DownRight2},
    {56.25f, false, 78.75f, false, Dir_DownRight1},
    {78.75f, true, 101.25f, true, Dir_Down},
    {101.25f, false, 123.75f, false, Dir_DownLeft3},
    {123.75f, false, 146.25f, false, Dir_DownLeft2},
    {146.25f, false, 168.75f, false, Dir_DownLeft1},
    {168.75f, true, kInf, true, Dir_Left},
    {-kInf, true, -168.75f, true, Dir_Left},
    {-168.75f, false, -146.25f, false, Dir_UpLeft3},
    {-146.25f, false, -123.75f, false, Dir_UpLeft2},
    {-123.75f, false, -101.25f, false, Dir_UpLeft1},
    {-101.25f, true, -78.75f, true, Dir_Up},
    {-78.75f, false, -56.25f, false, Dir_UpRight3},
    {-56.25f, false, -33.75f, false, Dir_UpRight2},
    {-33.75f, false, -11.25f, false, Dir_UpRight1},
};
constexpr float kDegreesPerRadian = 57.29578f;

bool inSector(const DirSector& s, float t) {
    bool aboveLo = s.loInclusive ? t >= s.lo : t > s.lo;
    bool belowHi = s.hiInclusive ? t <= s.hi : t < s.hi;
    return aboveLo && belowHi;
}

// Weapon-class membership of the gun ids 999-1017.
constexpr int kGatling[] = {999};
constexpr int kMachineGuns[] = {1000, 1002, 1011, 1015};
constexpr int kShotguns[] = {1001};
constexpr int kBigShotguns[] = {1003};
constexpr int kSnipers[] = {1005, 1007, 1013, 1017};
constexpr int kRockets[] = {1004, 1006};
constexpr int kPistols[] = {1008, 1009, 1010, 1014};

// The array length is deduced, so an id can be added to a list above without touching this
// function.
template <std::size_t N>
bool contains(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The GunType value is the index, so the order here must follow the enum. getHeroAnimationName
// checks the range before it reads an entry.
const char* const kHeroAnimPrefix[14] = {"sy_",  "ss7_", "sdh4_", "mp5_",  "ak47_", "nu_",  "xwsmk_",
                                         "ldp_", "glp_", "zhz_",  "cddcp_", "bbq_", "ldq_", "bxq_"};

// Body clip suffixes by direction; null for the unused values.
const char* bodyDirectionSuffix(int dir) {
    switch (dir) {
        case Dir_Up: return "up";
        case Dir_Down: return "down";
        case Dir_Left: return "left";
        case Dir_Right: return "right";
        case Dir_UpLeft1: return "zshang1";
        case Dir_UpLeft2: return "zshang2";
        case Dir_UpLeft3: return "zshang3";
        case Dir_DownLeft3: return "zxia3";
        case Dir_DownLeft2: return "zxia2";
        case Dir_DownLeft1: return "zxia1";
        case Dir_UpRight3: return "yshang3";
        case Dir_UpRight2: return "yshang2";
        case Dir_UpRight1: return "yshang1";
        case Dir_DownRight1: return "yxia1";
        case Dir_DownRight2: return "yxia2";
        case Dir_DownRight3: return "yxia3";
        default: return nullptr;
    }
}

// Same directions as bodyDirectionSuffix but with the shorter spelling of the gun clips, for
// example "zs1" where the body has "zshang1"; the two sets are not interchangeable.
const char* gunDirectionSuffix(int dir) {
    switch (dir) {
        case Dir_Up: return "up";
        case Dir_Down: return "down";
        case Dir_Left: return "left";
        case Dir_Right: return "right";
        case Dir_UpLeft1: return "zs1";
        case Dir_UpLeft2: return "zs2";
        case Dir_UpLeft3: return "zs3";
        case Dir_DownLeft3: return "zx3";
        case Dir_DownLeft2: return "zx2";
        case Dir_DownLeft1: return "zx1";
        case Dir_UpRight3: return "ys3";
        case Dir_UpRight2: return "ys2";
        case Dir_UpRight1: return "ys1";
        case Dir_DownRight1: return "yx1";
        case Dir_DownRight2: return "yx2";
        case Dir_DownRight3: return "yx3";
        default: return nullptr;
    }
}

Vec2 unitVector(float radians) { return Vec2(std::cos(radians), std::sin(radians)); }

// Truncation of a float that may lie outside the int range (random data).
int truncToInt(double v) {
    // NaN is the one value unequal to itself. It and values beyond the int range are caught first,
    // because converting them to int is undefined behaviour.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Keeps the aim together with its two perpendiculars, a quarter turn to either side, on which
// createRandomPointFromEndPos then spreads its points.
void keepAngle(float radians) {
    Tools::m_fRadians = radians;
    Tools::m_fRadians1 = radians + kPi / 2.f;
    Tools::m_fRadians2 = radians - kPi / 2.f;
}

}  // namespace

// The position in this table is the kind number that getEnemyTypeByName returns: "boss_0" is 14
// and "boss_2" is 15. Moving or inserting a name renumbers the kinds after it.
const char* const Tools::MonsterID2String[Tools::kMonsterKindCount] = {
    "LandMonster",         "LandMonster_jump",        "flagMonster_main",     "flagMonster",
    "LandMonster_jiangluosan", "LandMonster_qiqiu_up", "LandMonster_qiqiu_down", "Monster2_boom",
    "Monster3_pig",        "Monster4_xinxin",         "Monster6_tunshu",      "Monster7_bianfu",
    "Monster8_feiji",      "Monster9_spider",         "boss_0",               "boss_2",
    "LandMonster_main",
};

float Tools::m_fRadians = 0.f;
float Tools::m_fRadians1 = 0.f;
float Tools::m_fRadians2 = 0.f;

// A null format and a formatting error both give an empty string, which a caller cannot tell from
// an empty result. Longer output is cut without notice, so this does not suit texts of unbounded
// length.
std::string Tools::stringWithFormat(const char* format, ...) {
    if (!format) return std::string();
    char buffer[kFormatBufferBytes];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return std::string();
    return std::string(buffer);  // vsnprintf cut it at 511 bytes and terminated it
}

// Each time is brought to milliseconds before subtracting, so no borrow between seconds and
// microseconds is needed. The result is negative when end lies before start, and 0 when either
// pointer is null.
double Tools::timersubMs(const engine::WallTime* start, const engine::WallTime* end) {
    if (!start || !end) return 0.0;
    return (static_cast<double>(end->seconds) * 1000.0 + static_cast<double>(end->microseconds) / 1000.0) -
           (static_cast<double>(start->seconds) * 1000.0 + static_cast<double>(start->microseconds) / 1000.0);
}

Rect Tools::getRectInValueMap(const ValueMap& object) {
    return Rect(engine::valueForKey(object, "x").asFloat(), engine::valueForKey(object, "y").asFloat(),
                engine::valueForKey(object, "width").asFloat(), engine::valueForKey(object, "height").asFloat());
}

// When the key is absent, out keeps the value it had, so a caller may put a default there
// beforehand.
bool Tools::findKeyInValueMap(const ValueMap& object, const std::string& key, Value& out) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    out = it->second;
    return true;
}

int Tools::getEnemyTypeByName(const std::string& name) {
    for (int i = 0; i < kMonsterKindCount; ++i)
        if (name == MonsterID2String[i]) return i;
    return -1;
}

int Tools::getMissionByString(const std::string& text) {
    for (const MissionName& m : kMissionNames)
        if (text == m.text) return m.type;
    return Mission_None;
}

void Tools::pauseAllChildren(engine::Node* node) {
    if (!node) return;
    node->pause();
    // The list is copied so that a change to the node's children during the walk does not disturb
    // the loop. The copy holds plain pointers and keeps no child alive.
    std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) pauseAllChildren(child);
}

// Resumes the whole subtree without regard to earlier states: a child that was paused on its own
// before pauseAllChildren ran is running again afterwards.
void Tools::resumeAllChildren(engine::Node* node) {
    if (!node) return;
    node->resume();
    std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) resumeAllChildren(child);
}

// Years count from 2000 with 365 days and months with 30, so this is an approximate day number and
// not a calendar count. 15 March 2024 gives 24 * 365 + 3 * 30 + 15 = 8865.
int Tools::dayNow() {
    std::tm now = engine::Clock::localTime();
    return (now.tm_year - 100) * 365 + (now.tm_mon + 1) * 30 + now.tm_mday;
}

// Gives the centre of a tile. Rows count from the top while y grows upwards, hence the subtraction
// from the map height: with 32 point tiles and a map 320 high, column 2, row 0 lies at (80, 304).
Vec2 Tools::TiledMapPos_to_FixPos(int column, int row, const engine::TMXTiledMap* map) {
    if (!map) return Vec2();
    const engine::Size& tile = map->getTileSize();
    return Vec2((static_cast<float>(column) + 0.5f) * tile.width,
                map->getContentSize().height - (static_cast<float>(row) + 0.5f) * tile.height);
}

// A negative scale mirrors the rectangle about the node, so its far edge becomes the near one and
// the size stays positive. With the node at x 100, a rectangle at x 10 of width 30 and sx -1, x is
// 100 + (-10 - 30) = 60, which spans 60 to 90 as the mirror image of 110 to 140.
Rect Tools::getRectFromKestAnim(const Rect& rect, const engine::Node* node, float sx, float sy) {
    Vec2 at = node ? node->getPosition() : Vec2();
    Rect out;
    out.origin.x = sx < 0.f ? at.x + (-rect.origin.x - rect.size.width) * (-sx) : at.x + rect.origin.x * sx;
    out.origin.y = sy < 0.f ? at.y + (-rect.origin.y - rect.size.height) * (-sy) : at.y + rect.origin.y * sy;
    out.size.width = rect.size.width * std::fabs(sx);
    out.size.height = rect.size.height * std::fabs(sy);
    return out;
}

// The range is added to the minimum and is not the outer radius: range 100 with minimum 20 gives
// whole distances from 20 to 119. The direction is a whole degree from 0 to 359 and stays behind
// in the m_fRadians values.
Vec2 Tools::createARandomPointInCircle(const Vec2& centre, float range, int minimum) {
    int span = truncToInt(range);
    // The range comes from data: a modulo by 0 (or a negative span) would be undefined.
    long distance = minimum;
    if (span >= 1) distance += lrand48() % span;
    float angle = static_cast<float>(lrand48() % 360) * kOneDegree;
    keepAngle(angle);
    return Vec2(centre.x + std::cos(angle) * static_cast<float>(distance),
                centre.y + std::sin(angle) * static_cast<float>(distance));
}

// The offsets run from 0 to size - 1, so the right and top edges are not reached, and the
// coordinates are cut to whole numbers. A side shorter than 1 adds no offset, which also keeps the
// modulo away from 0.
Vec2 Tools::createARandomPointInRect(const Rect& rect) {
    int width = truncToInt(rect.size.width);
    int height = truncToInt(rect.size.height);
    long dx = width >= 1 ? lrand48() % width : 0;
    long dy = height >= 1 ? lrand48() % height : 0;
    return Vec2(static_cast<float>(truncToInt(rect.origin.x + static_cast<float>(dx))),
                static_cast<float>(truncToInt(rect.origin.y + static_cast<float>(dy))));
}

// Fans the shots out in steps of one degree around the angle, which is in radians. Four shots
// leave the middle free, so none flies exactly along the angle. Other counts get that many zeros
// instead of a fan, and a negative count gives an empty list.
std::vector<float> Tools::createRandomPointFromRadians(float angle, int count) {
    switch (count) {
        case 3: return {angle - kOneDegree, angle, angle + kOneDegree};
        case 4: return {angle - 2 * kOneDegree, angle - kOneDegree, angle + kOneDegree, angle + 2 * kOneDegree};
        case 5: return {angle - 2 * kOneDegree, angle - kOneDegree, angle, angle + kOneDegree, angle + 2 * kOneDegree};
        default: return std::vector<float>(static_cast<std::size_t>(std::max(count, 0)), 0.f);
    }
}

// Lays the points on the line through start perpendicular to the angle, from the u1 side to the u2
// side. With start (0, 0), angle 0, spacing 10 and count 3 they are (0, 10), (0, 0) and (0, -10).
// A count without a case gives an empty list, so callers must not index the result blindly.
std::vector<Vec2> Tools::createOrderPointFromStartPos(const Vec2& start, float angle, int count, int spacing) {
    const Vec2 u1 = unitVector(angle + kPi / 2.f);
    const Vec2 u2 = unitVector(angle - kPi / 2.f);
    const float s = static_cast<float>(spacing);
    auto along = [&](const Vec2& u, float k) { return Vec2(start.x + u.x * s * k, start.y + u.y * s * k); };
    // Column points: (mx, my) multiply the side's unit vector per axis.
    auto column = [&](const Vec2& u, float mx, float my) { return Vec2(start.x + mx * s * u.x, start.y + my * s * u.y); };
    switch (count) {
        case 3: return {along(u1, 1), start, along(u2, 1)};
        case 4: return {along(u1, 2), along(u1, 1), along(u2, 1), along(u2, 2)};
        case 5: return {along(u1, 2), along(u1, 1), start, along(u2, 1), along(u2, 2)};
        case 7: return {along(u1, 3), along(u1, 2), along(u1, 1), start, along(u2, 1), along(u2, 2), along(u2, 3)};
        case 11:
        case 17: {
            // Far end first on u1, mirrored on u2.
            const float tail11[][2] = {{3, 5}, {3, 4}, {3, 3}, {2, 2}, {1, 1}};
            // Eight points on each side plus start make 17, as five make 11. The first factor
            // stops at 3 while the second goes on growing, and they apply to the x and y parts of
            // the side vector, so the shape changes with the angle instead of turning with it.
            const float tail17[][2] = {{3, 8}, {3, 7}, {3, 6}, {3, 5}, {3, 4}, {3, 3}, {2, 2}, {1, 1}};
            const float(*tail)[2] = count == 11 ? tail11 : tail17;
            const int n = count == 11 ? 5 : 8;
            std::vector<Vec2> out;
            for (int i = 0; i < n; ++i) out.push_back(column(u1, tail[i][0], tail[i][1]));
            out.push_back(start);
            for (int i = n - 1; i >= 0; --i) out.push_back(column(u2, tail[i][0], tail[i][1]));
            return out;
        }
        default: return {};
    }
}

// Nothing here is random: equal arguments give equal points. An end at (100, 0) seen from (0, 0)
// is nearer than 400, so the base moves to (400, 0), and count 3 with spacing 50 gives (400, 50),
// (400, 0) and (400, -50). Pushing the base out keeps the spread narrow in angle for close
// targets. Should start and end coincide, atan2 yields 0 and the points lie to the right.
std::vector<Vec2> Tools::createRandomPointFromEndPos(const Vec2& start, const Vec2& end, int count, int spacing) {
    const float angle = std::atan2(end.y - start.y, end.x - start.x);
    keepAngle(angle);
    const Vec2 dir = unitVector(angle);
    const float dx = end.x - start.x, dy = end.y - start.y;
    Vec2 base = end;
    if (std::sqrt(dx * dx + dy * dy) < kEndPosMinDistance)
        base = Vec2(start.x + dir.x * kEndPosMinDistance, start.y + dir.y * kEndPosMinDistance);
    const Vec2 u1 = unitVector(m_fRadians1);
    const Vec2 u2 = unitVector(m_fRadians2);
    const float s = static_cast<float>(spacing);
    auto along = [&](const Vec2& u, float k) { return Vec2(base.x + u.x * s * k, base.y + u.y * s * k); };
    switch (count) {
        case 3: return {along(u1, 1), base, along(u2, 1)};
        // Unlike createOrderPointFromStartPos, counts 4 and 5 list the nearer point of the u1 side
        // before the farther one, so an index does not mean the same place in both results.
        case 4: return {along(u1, 1), along(u1, 2), along(u2, 1), along(u2, 2)};
        case 5: return {along(u1, 1), along(u1, 2), base, along(u2, 1), along(u2, 2)};
        default: return {};
    }
}

// Both control points share one height, three times the height difference above start, which makes
// the arc rise before it falls. From (0, 100) to (200, 60) the height is 100 + 3 * 40 = 220 and a
// quarter of the way is 50, giving (50, 220) and (100, 220). When the end is higher than the
// start, both move a quarter closer to it, to 100 and 150 here. With equal heights the control
// points do not rise at all.
void Tools::createTwoBezierPoint_dropGoods(const Vec2& start, const Vec2& end, Vec2& first, Vec2& second) {
    const float height = start.y + 3.f * std::fabs(start.y - end.y);
    const float q = std::fabs(start.x - end.x) / 4.f;
    const float sign = end.x >= start.x ? 1.f : -1.f;
    const float k1 = start.y >= end.y ? 1.f : 2.f;
    const float k2 = start.y >= end.y ? 2.f : 3.f;
    first = Vec2(start.x + sign * q * k1, height);
    second = Vec2(start.x + sign * q * k2, height);
}

void Tools::runBezier(engine::Node* node, float duration, const Vec2& start, const Vec2& first, const Vec2& second,
                      const Vec2& end) {
    if (!node) return;
    // The action is given no start point, so the node has to stand there before it runs.
    node->setPosition(start);
    node->runAction(engine::BezierTo::create(duration, engine::BezierConfig{first, second, end}));
}

// The cells start at zero through the trailing (). Negative sizes count as 0, and even then the
// result is a real allocation that must be released. The caller owns the array and has to remember
// the row count, since releaseATwoArray cannot find it out.
int** Tools::declareATwoArray(int rows, int columns) {
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    int** array = new int*[static_cast<std::size_t>(rows)];
    for (int r = 0; r < rows; ++r) array[r] = new int[static_cast<std::size_t>(columns)]();
    return array;
}

float** Tools::declareATwoArray_Float(int rows, int columns) {
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    float** array = new float*[static_cast<std::size_t>(rows)];
    for (int r = 0; r < rows; ++r) array[r] = new float[static_cast<std::size_t>(columns)]();
    return array;
}

int*** Tools::declareAThirdArray(int a, int b, int c) {
    a = std::max(a, 0);
    int*** array = new int**[static_cast<std::size_t>(a)];
    for (int i = 0; i < a; ++i) array[i] = declareATwoArray(b, c);
    return array;
}

void Tools::releaseATwoArray(int** array, int rows) {
    if (!array) return;
    for (int r = 0; r < rows; ++r) delete[] array[r];
    delete[] array;
}

void Tools::releaseATwoArray_Float(float** array, int rows) {
    if (!array) return;
    for (int r = 0; r < rows; ++r) delete[] array[r];
    delete[] array;
}

// Takes the first two sizes given to declareAThirdArray; the third is not needed, because delete[]
// knows the length of the innermost arrays. A smaller size than the original leaks, and a larger
// one deletes through stray pointers.
void Tools::releaseAThirdArray(int*** array, int a, int b) {
    if (!array) return;
    for (int i = 0; i < a; ++i) releaseATwoArray(array[i], b);
    delete[] array;
}

float Tools::getMaxInFour(float a, float b, float c, float d) { return std::max(std::max(a, b), std::max(c, d)); }

float Tools::getMinInFour(float a, float b, float c, float d) { return std::min(std::min(a, b), std::min(c, d)); }

// Firing does not change the body clip: Walk and WalkFire with Dir_UpLeft1 both give
// "walk_zshang1". Other states and unknown directions give an empty string, which callers must
// expect.
std::string Tools::getHeroAnimNameFromStateADir(ActionState_Hero state, EightDirection dir) {
    const char* prefix = nullptr;
    switch (state) {
        case HeroState_Walk:
        case HeroState_WalkFire: prefix = "walk_"; break;
        case HeroState_Stand:
        case HeroState_StandFire: prefix = "stand_"; break;
        default: return std::string();
    }
    const char* suffix = bodyDirectionSuffix(dir);
    return suffix ? std::string(prefix) + suffix : std::string();
}

// Joins weapon class, optional "_fire" and direction: gun 1001 in HeroState_StandFire facing
// Dir_UpLeft1 gives "sdq_fire_zs1". Both shotgun classes share one prefix. A gun in none of the id
// lists, such as 1012 or 1016, gives an empty string.
std::string Tools::getGunAnimName(GunType gun, ActionState_Hero state, EightDirection dir) {
    const char* prefix = nullptr;
    if (isJiQiang(gun)) prefix = "jq";
    else if (isShouQiang(gun)) prefix = "sq";
    else if (isSanDanQiang(gun) || isBigSandanQiang(gun)) prefix = "sdq";
    else if (isJujiQiang(gun)) prefix = "jjq";
    else if (isJiaTeLing(gun)) prefix = "jtl";
    else if (isHuojian(gun)) prefix = "rpg";
    else return std::string();
    std::string name = prefix;
    switch (state) {
        case HeroState_StandFire:
        case HeroState_WalkFire: name += "_fire"; break;
        case HeroState_Stand:
        case HeroState_Walk:
        case HeroState_Hurt: break;
        default: return std::string();
    }
    const char* suffix = gunDirectionSuffix(dir);
    if (!suffix) return std::string();
    return name + "_" + suffix;
}

bool Tools::isJiaTeLing(GunType gun) { return contains(kGatling, gun); }
bool Tools::isJiQiang(GunType gun) { return contains(kMachineGuns, gun); }
bool Tools::isSanDanQiang(GunType gun) { return contains(kShotguns, gun); }
bool Tools::isBigSandanQiang(GunType gun) { return contains(kBigShotguns, gun); }
bool Tools::isJujiQiang(GunType gun) { return contains(kSnipers, gun); }
bool Tools::isHuojian(GunType gun) { return contains(kRockets, gun); }
bool Tools::isShouQiang(GunType gun) { return contains(kPistols, gun); }

std::string Tools::getHeroAnimationName(GunType gun, ActionState_Hero state) {
    std::string name;
    // Outside this range the prefix stays empty, so the ids from 999 up yield the plain "stand" or
    // "move". A state without a case leaves the prefix alone as the name.
    if (gun >= Gun_sy && gun <= Gun_bxq) name = kHeroAnimPrefix[gun];
    switch (state) {
        case HeroState_Stand: name += "stand"; break;
        case HeroState_Walk: name += "move"; break;
        case HeroState_Die: name += "die"; break;
        case HeroState_Fire: name += "fire"; break;
        default: break;
    }
    return name;
}

void Tools::my_Log(int value) { engine::log("my_Log::%d", value); }

void Tools::my_Log(float value) { engine::log("my_Log::%f", static_cast<double>(value)); }

float Tools::getRandomDEGREEN1_2() {
    // lrand48 gives [0, 2^31): the same source the rest of the game draws from.
    const double r = static_cast<double>(lrand48()) / 2147483648.0;
    // The integer part of r * 10 runs from 0 to 9, and halving it gives 0 to 4 with equal chance.
    // So one degree and two degrees each come up one time in five and 0 three times in five, all
    // in radians: r = 0.47 becomes 4, then 2, which is two degrees.
    switch (static_cast<int>(r * 10) / 2) {
        case 0: return kOneDegree;
        case 2: return 2 * kOneDegree;
        default: return 0.f;
    }
}

// An exponent of 0 or less gives 1. The product is a plain int, so the caller has to keep it in
// range: 10 to the 9th still fits, 10 to the 10th does not.
int Tools::getExponent(int base, int n) {
    int result = 1;
    for (int i = 0; i < n; ++i) result *= base;
    return result;
}

int Tools::getLeastNumOfFloutDecimalCount(float x) {
    // From 2^23 up a float holds no fraction; below it 10^5 * x fits a 64-bit int.
    if (!(std::fabs(x) < 8388608.f)) return 0;
    // Goes from five places down to one and stops at the first scaling whose last digit is not 0.
    // For 0.25 the values 25000, 2500 and 250 end in 0 and 25 does not, so the answer is 2. Places
    // beyond the fifth are not seen.
    for (int n = 5; n >= 1; --n) {
        const float scaled = static_cast<float>(getExponent(10, n)) * x;
        if (static_cast<long long>(scaled) % 10 != 0) return n;
    }
    return 0;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> Tools::split(const std::string& text, const std::string& separator) {
    // An empty separator is found at each position without moving on, so the loop below would
    // never end.
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    // The added separator closes the last piece, so it needs no handling after the loop.
    const std::string whole = text + separator;
    std::size_t from = 0;
    for (std::size_t at = whole.find(separator); at != std::string::npos; at = whole.find(separator, from)) {
        pieces.push_back(whole.substr(from, at - from));
        from = at + separator.size();
    }
    return pieces;
}

// Takes the first piece that is not empty and looks no further, so "_12_7" split at "_" gives 12.
// With no such piece, out is left as it was.
bool Tools::getCharLastNum(const std::string& text, const std::string& separator, int& out) {
    for (const std::string& piece : split(text, separator)) {
        if (piece.empty()) continue;
        out = engine::parseInt(piece);
        return true;
    }
    return false;
}

// The stream's default format keeps six significant digits, so 1234567 becomes "1.23457e+06".
// Larger values do not survive a round trip through str2num.
std::string Tools::num2str(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads the number at the front and ignores what follows: "12abc" gives 12. Text without a number
// gives 0, the same as "0".
double Tools::str2num(const std::string& text) {
    std::istringstream in(text);
    double value = 0.0;
    if (!(in >> value)) return 0.0;
    return value;
}

// An angle of a quarter of pi gives t = -45, which falls between -56.25 and -33.75, so the result
// is Dir_UpRight2. A value that no sector holds, such as NaN, ends at Dir_Up.
EightDirection Tools::getDirByRadians(float radians) {
    const float t = -(radians * kDegreesPerRadian);
    for (const DirSector& s : kDirSectors) {
        if (inSector(s, t)) return s.dir;
    }
    return Dir_Up;
}

// Straight up and down say nothing about the side, so the hero keeps facing as before. The default
// takes Dir_Right and its diagonals, and also any value that is not a direction.
Orientations_Hero Tools::getOrientationsByDirection(EightDirection dir, Orientations_Hero current) {
    switch (dir) {
    case Dir_Up:
    case Dir_Down:
        return current;
    case Dir_Left:
    case Dir_UpLeft1:
    case Dir_UpLeft2:
    case Dir_UpLeft3:
    case Dir_DownLeft1:
    case Dir_DownLeft2:
    case Dir_DownLeft3:
        return Orient_Left;
    default:
        return Orient_Right;
    }
}

// Only the exact left and right directions turn the look; diagonals leave it as it is. The x scale
// is set to 1 or -1, so another horizontal scale on this node is lost.
void Tools::setFlipByDirection(engine::Node* look, EightDirection dir, bool artFacesLeft) {
    if (!look) return;
    const float left = artFacesLeft ? 1.f : -1.f;
    if (dir == Dir_Left) look->setScaleX(left);
    else if (dir == Dir_Right) look->setScaleX(-left);
}

// The listeners are dropped before the removal, so a skeleton that something else still holds
// calls nobody back. Removal comes last because it may free the node; the pointer must not be used
// afterwards.
void Tools::removeSkeleton(engine::skel::SkeletonNode* skeleton) {
    if (!skeleton) return;
    skeleton->pause();
    skeleton->clearTracks();
    skeleton->setCompleteListener(nullptr);
    skeleton->setEventListener(nullptr);
    skeleton->removeFromParentAndCleanup(true);
}

// Moves current towards target by at most step degrees, the shorter way round, and lands on target
// once it is within step. From 270 to 10 the difference is -260, so the way up is 100 degrees and
// a step of 30 gives 300. At exactly half a turn it goes upwards.
float Tools::getNextTendDegreesCurToWill_180(float current, float target, float step) {
    if (current < 0.f) current += 360.f;
    if (target < 0.f) target += 360.f;
    const float d = target - current;
    float result = current;
    if (d > 0.f && d <= 180.f) {
        result = d <= step ? target : current + step;
    } else if (d > 180.f) {
        result = (360.f - d) <= step ? target : current - step;
    } else if (d < 0.f && d > -180.f) {
        result = -d <= step ? target : current - step;
    } else if (d <= -180.f) {
        result = (360.f + d) <= step ? target : current + step;
    }
    // Only the upper end is wrapped here. Going down past 0 returns a negative angle, as from 5
    // towards 350 with step 10, which gives -5; the next call lifts it to 355.
    if (result >= 360.f) result -= 360.f;
    return result;
}

std::string Tools::getFirstSplit_OfChar(const std::string& text) {
    const std::size_t at = text.find('_');
    return at == std::string::npos ? text : text.substr(0, at);
}

// Cuts at the first underscore only, so "boss_0_x" gives "0_x" here and "boss" from
// getFirstSplit_OfChar.
std::string Tools::getSecondSplit_OfChar(const std::string& text) {
    const std::size_t at = text.find('_');
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

// The unit is seconds, without a fraction. Years count 365 days (31536000 s) and months 30 days
// (2592000 s), so differences across a month's end are approximate.
double Tools::millisecondNow() {
    std::tm now = engine::Clock::localTime();
    return static_cast<double>(now.tm_year + 1900) * 31536000.0 + static_cast<double>(now.tm_mon + 1) * 2592000.0 +
           static_cast<double>(now.tm_mday) * 86400.0 + static_cast<double>(now.tm_hour) * 3600.0 +
           static_cast<double>(now.tm_min) * 60.0 + static_cast<double>(now.tm_sec);
}

// Builds one label per character and hangs each on the one before, so the returned first label
// carries the whole text and moves it as a unit. An empty text gives null.
engine::Node* Tools::horizontalSpacingANDverticalSpacing(const std::string& text, const std::string& fontName,
                                                         float fontSize, float letterSpacing, float lineSpacing,
                                                         float lineWidth) {
    engine::TextLabel* first = nullptr;
    engine::TextLabel* previous = nullptr;
    Vec2 previousCentre;      // centres in the first label's frame
    Vec2 lineStartCentre;
    engine::Size lineStartSize;
    float runningWidth = 0.f;
    for (std::size_t at = 0; at < text.size();) {
        // A byte below 0x80 is one ASCII character; any other is taken as the start of a
        // three-byte UTF-8 character, so the text must hold no characters of two or four bytes.
        const std::size_t length = static_cast<unsigned char>(text[at]) < 0x80 ? 1 : 3;
        engine::TextLabel* label = engine::TextLabel::create(text.substr(at, length), fontName, fontSize);
        at += length;
        if (!label) return first;  // a bad font size: logged by the label
        const engine::Size size = label->getContentSize();
        Vec2 centre;
        if (!previous) {
            first = label;
            lineStartCentre = centre;
            lineStartSize = size;
        } else if (runningWidth >= lineWidth) {
            // The test looks at the width already laid out, so the label that crosses lineWidth
            // still ends its line. With lineWidth 50, labels 20 wide and spacing 2, the sum runs
            // 22, 44, 66 and the fourth label starts a new line, its left edge under that of the
            // line before.
            centre = Vec2(lineStartCentre.x - lineStartSize.width / 2 + size.width / 2,
                          lineStartCentre.y - (lineStartSize.height / 2 + lineSpacing));
            lineStartCentre = centre;
            lineStartSize = size;
            runningWidth = 0.f;
        } else {
            const engine::Size prev = previous->getContentSize();
            centre = Vec2(previousCentre.x + prev.width / 2 + letterSpacing + size.width / 2, previousCentre.y);
        }
        runningWidth += size.width + letterSpacing;
        if (previous) {
            // A child's position is in its parent's frame, whose origin is the parent's corner.
            const engine::Size prev = previous->getContentSize();
            // With a previous label 20 wide, spacing 2 and a new one 10 wide, the centres are 10 +
            // 2 + 5 = 17 apart, and adding half the previous width gives 27 in its frame.
            label->setPosition(centre.x - previousCentre.x + prev.width / 2, centre.y - previousCentre.y + prev.height / 2);
            previous->addChild(label);
        }
        previous = label;
        previousCentre = centre;
    }
    return first;
}
