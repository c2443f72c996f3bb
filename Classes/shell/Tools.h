#pragma once

#include <string>
#include <vector>

#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {
class Node;
class TMXTiledMap;
struct WallTime;
namespace skel {
class SkeletonNode;
}
}  // namespace engine

// Static helpers shared by the game: formatted text, map-object look-ups, the enemy-name and
// mission-name tables, pausing node trees, day and time stamps, and point, angle and
// animation-name helpers. Never instantiated.
class Tools {
public:
    Tools() = delete;

    static constexpr int kMonsterKindCount = 17;
    // Enemy kind -> name; the index of a name is the kind used by the monster table, the map's
    // wave objects, the enemy manager and the missions.
    static const char* const MonsterID2String[kMonsterKindCount];

    // Last angle drawn or measured by the point helpers (radians), and the two directions
    // perpendicular to it (+pi/2 and -pi/2).
    static float m_fRadians;
    static float m_fRadians1;
    static float m_fRadians2;

    // --- helpers on the running paths ---

    // printf-style text through a 512-byte buffer: longer results are cut to 511 bytes.
    // The format must be the program's own; texts from data go in as "%s" arguments.
    static std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Milliseconds from start to end; 0 when either stamp is null.
    static double timersubMs(const engine::WallTime* start, const engine::WallTime* end);
    // ("x", "y", "width", "height") read as floats; an absent value counts as 0.
    static engine::Rect getRectInValueMap(const engine::ValueMap& object);
    // True and the value copied out when the key is present; else false, `out` untouched.
    static bool findKeyInValueMap(const engine::ValueMap& object, const std::string& key,
                                  engine::Value& out);
    // The kind (0-16) of an enemy name, exact comparison; -1 for any other name.
    static int getEnemyTypeByName(const std::string& name);
    // The MissionType of a level-table "Type" text, exact comparison; 0 for any other text.
    static int getMissionByString(const std::string& text);
    // Pauses (resumes) the node's updates and actions, then those of every descendant.
    // Walks a copy of each child list. A null node does nothing.
    static void pauseAllChildren(engine::Node* node);
    static void resumeAllChildren(engine::Node* node);
    // Direction sector of an angle (radians, counter-clockwise from +x, y up, as
    // Vec2::getAngle gives it). The angle is turned into t = -(degrees) and tested against the
    // sixteen 22.5-degree sectors: the four axis sectors are closed ([-11.25, 11.25] right,
    // [78.75, 101.25] down, at or beyond +-168.75 left, [-101.25, -78.75] up), the twelve
    // diagonal ones open. An exact diagonal boundary (+-33.75, +-56.25, +-123.75, +-146.25)
    // and NaN fall in no sector and give Dir_Up. Shared by every actor that aims or steers.
    static EightDirection getDirByRadians(float radians);
    // Facing of a direction: up and down keep `current`; left and the six left diagonals give
    // Orient_Left; every other value Orient_Right.
    static Orientations_Hero getOrientationsByDirection(EightDirection dir, Orientations_Hero current);
    // The horizontal flip of an actor's look: Dir_Left and Dir_Right set the node's x scale
    // (art drawn facing right: -1 for left, 1 for right; drawn facing left: the reverse);
    // other directions leave it. A null node does nothing.
    static void setFlipByDirection(engine::Node* look, EightDirection dir, bool artFacesLeft = false);

    // Takes an actor's skeleton down before a new one replaces it: pauses it, drops its
    // tracks and its complete and event listeners (they call into the actor), and removes it
    // from its parent with cleanup (the parent's reference goes; the actor drops its own).
    // A null skeleton does nothing.
    static void removeSkeleton(engine::skel::SkeletonNode* skeleton);

    // Day number of the local date: (years since 1900 - 100) * 365 + month(1-12) * 30 + day.
    // Coarse (months of 30 days); not for comparing dates.
    static int dayNow();

    // --- helpers ---
    // Dormant: no running path reaches them.

    // Centre of a tile (column, row counted from the top) in map points; (0, 0) without a map.
    static engine::Vec2 TiledMapPos_to_FixPos(int column, int row, const engine::TMXTiledMap* map);

    // A frame-animation rect placed at a node with a (possibly negative) scale.
    static engine::Rect getRectFromKestAnim(const engine::Rect& rect, const engine::Node* node,
                                            float sx, float sy);
    static int doZhengPing(int value) { return value; }
    // centre + (cos, sin)(random whole degree) * (random below range + minimum); a range
    // below 1 gives the distance `minimum`. Keeps the angle in m_fRadians.
    static engine::Vec2 createARandomPointInCircle(const engine::Vec2& centre, float range,
                                                   int minimum);
    // A whole-numbered point in the rect; a side below 1 adds nothing on that axis.
    static engine::Vec2 createARandomPointInRect(const engine::Rect& rect);
    // Angles (radians) around `angle` one degree apart: 3, 4 or 5 of them; other counts give
    // that many zeros (none for a negative count).
    static std::vector<float> createRandomPointFromRadians(float angle, int count);
    // Formation points across the direction `angle`: counts 3, 4, 5, 7, 11 and 17.
    static std::vector<engine::Vec2> createOrderPointFromStartPos(const engine::Vec2& start,
                                                                  float angle, int count,
                                                                  int spacing);
    // Formation points around end (or 400 points from start toward end when end is nearer):
    // counts 3, 4 and 5. Keeps the angle in m_fRadians.
    static std::vector<engine::Vec2> createRandomPointFromEndPos(const engine::Vec2& start,
                                                                 const engine::Vec2& end,
                                                                 int count, int spacing);
    // Control points of a dropped item's arc from start to end.
    static void createTwoBezierPoint_dropGoods(const engine::Vec2& start, const engine::Vec2& end,
                                               engine::Vec2& first, engine::Vec2& second);
    // Places the node at start and moves it along the curve to end over `duration` seconds.
    static void runBezier(engine::Node* node, float duration, const engine::Vec2& start,
                          const engine::Vec2& first, const engine::Vec2& second, const engine::Vec2& end);

    // Zero-filled arrays of row pointers; release with the matching release function.
    static int** declareATwoArray(int rows, int columns);
    static float** declareATwoArray_Float(int rows, int columns);
    static int*** declareAThirdArray(int a, int b, int c);
    static void releaseATwoArray(int** array, int rows);
    static void releaseATwoArray_Float(float** array, int rows);
    static void releaseAThirdArray(int*** array, int a, int b);

    static float getMaxInFour(float a, float b, float c, float d);
    static float getMinInFour(float a, float b, float c, float d);

    // Body clip name ("stand_up", "walk_zxia3"); "" for other states or directions.
    static std::string getHeroAnimNameFromStateADir(ActionState_Hero state, EightDirection dir);
    // Gun clip name ("jq_fire_zs1", "rpg_yx3"); "" for other guns, states or directions.
    static std::string getGunAnimName(GunType gun, ActionState_Hero state, EightDirection dir);
    static bool isJiaTeLing(GunType gun);
    static bool isJiQiang(GunType gun);
    static bool isSanDanQiang(GunType gun);
    static bool isBigSandanQiang(GunType gun);
    static bool isJujiQiang(GunType gun);
    static bool isHuojian(GunType gun);
    static bool isShouQiang(GunType gun);
    // Gun prefix (guns 0-13) followed by the state word (0, 1, 5, 6).
    static std::string getHeroAnimationName(GunType gun, ActionState_Hero state);

    static void my_Log(int value);
    static void my_Log(float value);
    // One or two degrees in radians, or 0, by a random draw.
    static float getRandomDEGREEN1_2();
    // base^n by repeated multiplication; 1 for n <= 0.
    static int getExponent(int base, int n);
    // The last of the first five decimals of x that is not 0 (5 down to 1), else 0.
    static int getLeastNumOfFloutDecimalCount(float x);
    // The pieces between separators; a trailing piece is kept. An empty separator gives the
    // whole text as one piece.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    // The first non-empty piece as a number into `out`; false when there is none.
    static bool getCharLastNum(const std::string& text, const std::string& separator, int& out);
    static std::string num2str(double value);
    static double str2num(const std::string& text);
    // One step (at most `step` degrees) from `current` toward `target`, the short way round.
    static float getNextTendDegreesCurToWill_180(float current, float target, float step);
    // The part before the first "_" and the part after it.
    static std::string getFirstSplit_OfChar(const std::string& text);
    static std::string getSecondSplit_OfChar(const std::string& text);
    // Seconds-like count from the local date (months of 30 days, years of 365).
    static double millisecondNow();
    // Lays a text out one character per label (an ASCII character is one byte, any other
    // three, as the dictionary's CJK UTF-8 is): each label right of the previous one with
    // `letterSpacing` between them, and a new line, left-aligned under the line's first label
    // (half its height plus `lineSpacing` lower), once the line's running width reaches
    // `lineWidth`. Every label is a child of the previous one; returns the first
    // (autoreleased), or null for an empty text.
    static engine::Node* horizontalSpacingANDverticalSpacing(const std::string& text, const std::string& fontName,
                                                             float fontSize, float letterSpacing,
                                                             float lineSpacing, float lineWidth);
};
