/*
 * Checks the static helpers in Tools: name look-ups, text and number handling, random and
 * formation points, directions, arrays, and work on scene nodes. Plain calculations run as simple
 * tests that compare a returned value, often from a table of cases whose trace message names the
 * failing row. Helpers that need a scene or passing frames run on the ToolsOnNodes fixture. Much
 * of the checking is on the edges, such as unknown names, null pointers, unsupported counts and
 * angles that lie exactly between two sectors. A few tests change shared state, such as the clock
 * or the resource root, and put it back at their end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "game/support/SectorAngles.h"
#include "shell/Tools.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/platform/FileUtils.h"
#include "support/TestPaths.h"
#include "support/SceneFixture.h"

using engine::Rect;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

TEST(Tools, EnemyKindsByExactName) {
    EXPECT_EQ(Tools::getEnemyTypeByName("LandMonster"), 0);
    EXPECT_EQ(Tools::getEnemyTypeByName("boss_2"), 15);
    EXPECT_EQ(Tools::getEnemyTypeByName("LandMonster_main"), 16);
    // The match is case-sensitive, and -1 marks an unknown name, since 0 is a real kind.
    EXPECT_EQ(Tools::getEnemyTypeByName("Boss_2"), -1);
    EXPECT_EQ(Tools::getEnemyTypeByName(""), -1);
    EXPECT_EQ(Tools::getEnemyTypeByName("boss_1"), -1);
    // Runs through the whole name table, so the look-up and the table must agree on the index of
    // each kind.
    for (int kind = 0; kind < Tools::kMonsterKindCount; ++kind)
        EXPECT_EQ(Tools::getEnemyTypeByName(Tools::MonsterID2String[kind]), kind);
}

TEST(Tools, MissionKindsByExactText) {
    struct Case {
        const char* text;
        int mission;
    };
    // "Rescue_Animal" is the beginning of "Rescue_Animal_Mode" but has another number, so the
    // whole text must be compared and not a prefix. 0 stands for a text that is no mission.
    const Case cases[] = {{"Rescue_Animal_Mode", 1}, {"Rescue_Animal", 2}, {"Limit_Time", 3}, {"Reach_End", 4},
                          {"boss_0", 5},             {"boss_2", 6},        {"Rescue_Boss", 0}, {"", 0},
                          {"rescue_animal", 0}};
    for (const Case& c : cases) EXPECT_EQ(Tools::getMissionByString(c.text), c.mission) << c.text;
}

TEST(Tools, FormattedTextIsCutAt511Bytes) {
    EXPECT_EQ(Tools::stringWithFormat("level%d", 7), "level7");
    const std::string longText(600, 'x');
    // The text is cut without an error: of 600 characters the first 511 remain, which with the end
    // mark makes 512 bytes.
    EXPECT_EQ(Tools::stringWithFormat("%s", longText.c_str()), std::string(511, 'x'));
    // Texts from data go in as arguments and come out as they are.
    EXPECT_EQ(Tools::stringWithFormat("%s", "100%s %n"), "100%s %n");
}

TEST(Tools, MillisecondsBetweenTimeStamps) {
    const engine::WallTime start{10, 500000};
    const engine::WallTime end{12, 250};
    // The fields are seconds and microseconds: 2 s gives 2000 ms, and 250 - 500000 microseconds
    // gives -499.75 ms, together 1500.25. The second part is negative and must be borrowed from
    // the first.
    EXPECT_DOUBLE_EQ(Tools::timersubMs(&start, &end), 1500.25);
    EXPECT_EQ(Tools::timersubMs(nullptr, &end), 0.0);
    EXPECT_EQ(Tools::timersubMs(&start, nullptr), 0.0);
}

TEST(Tools, MapObjectLookUps) {
    ValueMap object{{"x", Value(5)}, {"y", Value("7")}, {"monster", Value("boss_0")}};
    // A number and a numeric text are both accepted, and the missing width and height become 0.
    EXPECT_EQ(Tools::getRectInValueMap(object), Rect(5, 7, 0, 0));
    Value found("untouched");
    EXPECT_FALSE(Tools::findKeyInValueMap(object, "camera", found));
    // A failed search leaves the output as it was, so a caller can fill in a default beforehand.
    EXPECT_EQ(found.asString(), "untouched");
    EXPECT_TRUE(Tools::findKeyInValueMap(object, "monster", found));
    EXPECT_EQ(found.asString(), "boss_0");
}

TEST(Tools, TurnTowardATargetAngleTheShortWay) {
    struct Case {
        float current, target, step, expected;
    };
    // From 10 to 350 the short way is 20 degrees down through 0, so a step of 5 gives 5 and not
    // 15. When the step is larger than the gap the result is the target itself: 355 to 5 is a gap
    // of 10, so a step of 20 stops at 5. The start may be negative, as -10 shows.
    const Case cases[] = {
        {10, 350, 5, 5},   {10, 5, 10, 5},   {350, 10, 5, 355}, {10, 100, 30, 40},
        {355, 5, 20, 5},   {90, 90, 5, 90},  {-10, 10, 30, 10}, {350, 10, 30, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.step);
        EXPECT_FLOAT_EQ(Tools::getNextTendDegreesCurToWill_180(c.current, c.target, c.step), c.expected);
    }
}

TEST(Tools, TextHelpers) {
    EXPECT_EQ(Tools::split("3,14", ","), (std::vector<std::string>{"3", "14"}));
    // A separator at the end yields an empty last piece, and an empty separator, below, returns
    // the text whole.
    EXPECT_EQ(Tools::split("3,14,", ","), (std::vector<std::string>{"3", "14", ""}));
    EXPECT_EQ(Tools::split("a", ""), std::vector<std::string>{"a"});
    int n = -1;
    // The empty pieces before 12 are skipped. With no number in the text the call returns false
    // and leaves n alone, hence the reset to -1 before the second try.
    EXPECT_TRUE(Tools::getCharLastNum(",,12,4", ",", n));
    EXPECT_EQ(n, 12);
    n = -1;
    EXPECT_FALSE(Tools::getCharLastNum(",,", ",", n));
    EXPECT_EQ(n, -1);
    EXPECT_EQ(Tools::getFirstSplit_OfChar("12_up"), "12");
    // Only the first underscore splits, so the second part keeps any later ones.
    EXPECT_EQ(Tools::getSecondSplit_OfChar("12_up_more"), "up_more");
    EXPECT_EQ(Tools::getSecondSplit_OfChar("12"), "");
    EXPECT_EQ(Tools::getExponent(10, 3), 1000);
    // A negative exponent gives 1, as an exponent of 0 would, and not a fraction.
    EXPECT_EQ(Tools::getExponent(10, -1), 1);
    EXPECT_EQ(Tools::getLeastNumOfFloutDecimalCount(0.5f), 1);
    EXPECT_EQ(Tools::getLeastNumOfFloutDecimalCount(3.f), 0);
    EXPECT_EQ(Tools::getLeastNumOfFloutDecimalCount(1e30f), 0);
    EXPECT_EQ(Tools::str2num(Tools::num2str(2.5)), 2.5);
    EXPECT_EQ(Tools::str2num("abc"), 0.0);
}

TEST(Tools, AnimationNames) {
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HeroState_Stand, Dir_Up), "stand_up");
    // Walking while firing uses the walk animation. A state or direction without an animation
    // gives an empty name, so callers have to expect one.
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HeroState_WalkFire, Dir_DownLeft3), "walk_zxia3");
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HeroState_Walk, Dir_DownRight1), "walk_yxia1");
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HeroState_Die, Dir_Up), "");
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HeroState_Stand, static_cast<EightDirection>(5)), "");
    // The gun name is built from a gun prefix and a direction ending; "fire" stands between them
    // for the firing state here, while the hurt and walk cases below have no state part.
    EXPECT_EQ(Tools::getGunAnimName(static_cast<GunType>(1000), HeroState_StandFire, Dir_UpLeft1), "jq_fire_zs1");
    EXPECT_EQ(Tools::getGunAnimName(static_cast<GunType>(1006), HeroState_Hurt, Dir_DownRight3), "rpg_yx3");
    EXPECT_EQ(Tools::getGunAnimName(Gun_Default, HeroState_Walk, Dir_Left), "sq_left");
    EXPECT_EQ(Tools::getGunAnimName(Gun_ak47, HeroState_Walk, Dir_Left), "");
    EXPECT_EQ(Tools::getGunAnimName(static_cast<GunType>(1000), HeroState_Die, Dir_Left), "");
    EXPECT_EQ(Tools::getHeroAnimationName(Gun_xwamk, HeroState_Fire), "xwsmk_fire");
    EXPECT_EQ(Tools::getHeroAnimationName(Gun_Default, HeroState_Walk), "move");
}

TEST(Tools, RandomPointsWithRangesBelowOneStayPut) {
    // Seeds the drand48 family of generators, so draws from it repeat from run to run.
    srand48(3);
    const Vec2 centre(100, 50);
    // A range below 1, a negative one and NaN all add nothing, so the point lies exactly at the
    // minimum distance of 10, whatever its angle.
    for (float range : {0.f, 0.5f, -20.f, NAN}) {
        SCOPED_TRACE(range);
        const Vec2 p = Tools::createARandomPointInCircle(centre, range, 10);
        EXPECT_NEAR(p.distance(centre), 10.f, 1e-3f);
    }
    const Vec2 q = Tools::createARandomPointInRect(Rect(4, 8, 0, -3));
    EXPECT_EQ(q, Vec2(4, 8));
    for (int i = 0; i < 100; ++i) {
        const Vec2 r = Tools::createARandomPointInRect(Rect(4, 8, 10, 2));
        EXPECT_GE(r.x, 4);
        EXPECT_LT(r.x, 14);
        // Offsets are whole numbers below the size: a height of 2 gives 0 or 1, so y is 8 or 9.
        EXPECT_TRUE(r.y == 8 || r.y == 9);
        const Vec2 c = Tools::createARandomPointInCircle(centre, 20, 5);
        // The distance is the minimum of 5 plus a random part below 20, so it stays under 25. The
        // small allowance covers float rounding.
        EXPECT_GE(c.distance(centre), 5.f - 1e-3f);
        EXPECT_LT(c.distance(centre), 25.f);
    }
}

TEST(Tools, FormationPoints) {
    EXPECT_EQ(Tools::createRandomPointFromRadians(1.f, 3).size(), 3u);
    // With four angles the first lies 2 degrees below the given one, about 0.965 radians. A count
    // of 2 gives zeros and a negative count gives nothing.
    EXPECT_FLOAT_EQ(Tools::createRandomPointFromRadians(1.f, 4)[0], 1.f - 2 * engine::kPi / 180.f);
    EXPECT_EQ(Tools::createRandomPointFromRadians(1.f, 2), std::vector<float>(2, 0.f));
    EXPECT_TRUE(Tools::createRandomPointFromRadians(1.f, -4).empty());
    struct Case {
        int count;
        std::size_t points;
    };
    // The last case is the unsupported one: a count of 6 returns no points rather than a partial
    // formation.
    for (const Case& c : {Case{3, 3}, Case{4, 4}, Case{5, 5}, Case{7, 7}, Case{11, 11}, Case{17, 17}, Case{6, 0}}) {
        SCOPED_TRACE(c.count);
        const std::vector<Vec2> points = Tools::createOrderPointFromStartPos(Vec2(0, 0), 0.f, c.count, 10);
        ASSERT_EQ(points.size(), c.points);
        // Only an odd count has a middle: for 3 points, 3 / 2 gives index 1.
        if (c.points % 2 == 1) {
            EXPECT_EQ(points[c.points / 2], Vec2(0, 0)) << "the start stands in the middle";
        }
    }
    // Facing +x: u1 points up; count 3 is (0, 10), start, (0, -10).
    const std::vector<Vec2> three = Tools::createOrderPointFromStartPos(Vec2(0, 0), 0.f, 3, 10);
    EXPECT_TRUE(three[0].fuzzyEquals(Vec2(0, 10), 1e-4f));
    EXPECT_TRUE(three[2].fuzzyEquals(Vec2(0, -10), 1e-4f));

    // An end nearer than 400 points: the formation stands 400 points out.
    const std::vector<Vec2> near = Tools::createRandomPointFromEndPos(Vec2(0, 0), Vec2(100, 0), 3, 10);
    ASSERT_EQ(near.size(), 3u);
    EXPECT_TRUE(near[1].fuzzyEquals(Vec2(400, 0), 1e-3f));
    // The line from start to end runs along +x, so the angle kept in this static field is 0.
    EXPECT_FLOAT_EQ(Tools::m_fRadians, 0.f);
    EXPECT_TRUE(Tools::createRandomPointFromEndPos(Vec2(0, 0), Vec2(900, 0), 6, 10).empty());
}

TEST(Tools, DropArcControlPoints) {
    Vec2 first, second;
    // Both control points lie 300 above the start, here 100 + 300 = 400. Their x values are a
    // quarter and a half of the 40-wide gap. Thrown to the left, as below, the order is 20 and
    // then 10, so the arc still runs toward the end.
    Tools::createTwoBezierPoint_dropGoods(Vec2(0, 100), Vec2(40, 0), first, second);
    EXPECT_EQ(first, Vec2(10, 400));
    EXPECT_EQ(second, Vec2(20, 400));
    Tools::createTwoBezierPoint_dropGoods(Vec2(40, 0), Vec2(0, 100), first, second);
    EXPECT_EQ(first, Vec2(20, 300));
    EXPECT_EQ(second, Vec2(10, 300));
}

TEST(Tools, DayNumbersFromTheClock) {
    engine::Clock::setFixedDate(2025, 6, 15, 8);
    // Years count from 2000, with 365 days to a year and 30 to a month: 9125 + 180 + 15 = 9320.
    // The number is not a true calendar day count.
    EXPECT_EQ(Tools::dayNow(), 25 * 365 + 6 * 30 + 15);
    // The sum is in seconds, again with years of 365 days and months of 30, and here the year is
    // taken in full.
    EXPECT_DOUBLE_EQ(Tools::millisecondNow(), 2025.0 * 31536000 + 6.0 * 2592000 + 15.0 * 86400 + 8.0 * 3600);
    engine::Clock::useSystemTime();
}

TEST(Tools, ArraysComeZeroed) {
    int** grid = Tools::declareATwoArray(3, 4);
    int*** cube = Tools::declareAThirdArray(2, 3, 4);
    float** floats = Tools::declareATwoArray_Float(2, 2);
    EXPECT_EQ(grid[2][3] + cube[1][2][3], 0);
    EXPECT_EQ(floats[1][1], 0.f);
    // A bare pointer carries no size, so a release must be given the same row counts as the
    // declaration; the length of the innermost arrays is not needed.
    Tools::releaseATwoArray(grid, 3);
    Tools::releaseAThirdArray(cube, 2, 3);
    Tools::releaseATwoArray_Float(floats, 2);
    EXPECT_EQ(Tools::getMaxInFour(1, 4, -2, 3), 4);
    EXPECT_EQ(Tools::getMinInFour(1, 4, -2, 3), -2);
}

namespace {
// A separate suite name is needed because googletest does not allow TEST and TEST_F to share one
// suite.
class ToolsOnNodes : public testsupport::SceneFixture {};
}  // namespace

TEST_F(ToolsOnNodes, PausingATreePausesEveryDescendant) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    child->addChild(grandchild);
    parent->addChild(child);
    scene->addChild(parent);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    Tools::pauseAllChildren(parent);
    // The parent itself is paused too, and the grandchild shows that the walk goes deeper than one
    // level. The scene above must stay running.
    for (engine::Node* n : {parent, child, grandchild}) EXPECT_TRUE(scheduler->isTargetPaused(n));
    EXPECT_FALSE(scheduler->isTargetPaused(scene));
    Tools::resumeAllChildren(parent);
    for (engine::Node* n : {parent, child, grandchild}) EXPECT_FALSE(scheduler->isTargetPaused(n));
    Tools::pauseAllChildren(nullptr);
}

TEST_F(ToolsOnNodes, KestRectsFollowTheNodeAndItsScale) {
    engine::Node* node = engine::Node::create();
    node->setPosition(100, 50);
    const Rect rect(10, 20, 30, 40);
    // The offset is scaled before the node position is added: x is 100 + 10 * 2 = 120 and the
    // width is 30 * 2 = 60.
    EXPECT_EQ(Tools::getRectFromKestAnim(rect, node, 2.f, 1.f), Rect(120, 70, 60, 40));
    // Mirrored, the rect spans -40 to -10 around the node, so its left edge is 100 - 40 = 60 and
    // its width stays positive.
    EXPECT_EQ(Tools::getRectFromKestAnim(rect, node, -1.f, 1.f), Rect(60, 70, 30, 40));
}

TEST_F(ToolsOnNodes, BezierRunEndsAtTheEndPoint) {
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    Tools::runBezier(node, 0.5f, Vec2(0, 0), Vec2(10, 100), Vec2(20, 100), Vec2(30, 0));
    // The node is put at the start point at once, before any frame has run.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    stepFrames(15);
    EXPECT_GT(node->getPositionY(), 10.f) << "half way it is up in the arc";
    // 45 frames in all are more than the half second needs, so the run has surely ended.
    stepFrames(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(30, 0), 1e-3f));
    Tools::runBezier(nullptr, 1.f, Vec2(), Vec2(), Vec2(), Vec2());
}

TEST_F(ToolsOnNodes, TileCentresInMapPoints) {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourcePath(""));
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("map/level1.tmx");
    ASSERT_NE(map, nullptr);
    const engine::Size tile = map->getTileSize();
    const float height = map->getContentSize().height;
    EXPECT_EQ(Tools::TiledMapPos_to_FixPos(0, 0, map), Vec2(tile.width / 2, height - tile.height / 2));
    // Rows count from the top of the map but points from the bottom, so y is taken from the
    // height. The extra half tile leads to the centre: column 3 gives 3.5 widths and row 2 gives
    // 2.5 heights.
    EXPECT_EQ(Tools::TiledMapPos_to_FixPos(3, 2, map), Vec2(3.5f * tile.width, height - 2.5f * tile.height));
    EXPECT_EQ(Tools::TiledMapPos_to_FixPos(3, 2, nullptr), Vec2());
    // Drops the file access object with its changed root, so that later tests do not inherit it.
    engine::FileUtils::destroyInstance();
}

// The literal is split before "c" because c is a hex digit and would otherwise be read as part of
// the \xAD escape.
TEST_F(ToolsOnNodes, TextIsLaidOutOneLabelPerCharacter) {
    // Estimated label widths at size 20: 10 per ASCII character, 20 per CJK one.
    engine::Node* first = Tools::horizontalSpacingANDverticalSpacing("ab\xE4\xB8\xAD" "c", "Arial", 20.f, 2.f, 4.f, 25.f);
    ASSERT_NE(first, nullptr);
    scene->addChild(first);
    std::vector<engine::Node*> labels{first};
    while (labels.back()->getChildrenCount() == 1) labels.push_back(labels.back()->getChildren()[0]);
    ASSERT_EQ(labels.size(), 4u) << "one label per character, each a child of the previous";
    std::vector<Vec2> centres;
    // Since the labels are nested, a label's own position is relative to the one before it; world
    // points give them all the same origin.
    for (engine::Node* label : labels) centres.push_back(label->convertToWorldSpaceAR(Vec2()));
    // Half of a (5), the gap (2) and half of b (5) make 12; the wider third character follows at
    // 12 + 5 + 2 + 10 = 29.
    EXPECT_TRUE(centres[1].fuzzyEquals(Vec2(12, 0), 1e-3f));
    EXPECT_TRUE(centres[2].fuzzyEquals(Vec2(29, 0), 1e-3f)) << "the line is 24 wide before it: still room";
    // Then the running width (46) has reached 25: a new line under the first label.
    EXPECT_TRUE(centres[3].fuzzyEquals(Vec2(0, -(first->getContentSize().height / 2 + 4)), 1e-3f));
    EXPECT_EQ(Tools::horizontalSpacingANDverticalSpacing("", "Arial", 20.f, 2.f, 4.f, 25.f), nullptr);
}

// ------------------------------------------------------------------ directions

TEST(Tools, DirectionSectorsAndTheirEdges) {
    // t is minus the angle in degrees. The axis sectors hold their edges; the diagonal ones
    // do not, so an exact edge between two diagonals is in no sector and gives Dir_Up.
    struct Case {
        // A positive t points below the x axis, so 22.5 is down and to the right.
        float t;
        // The digits fall from 3 to 1 within a quarter as t grows, so 3 is nearest the horizontal
        // in DownRight but nearest the vertical in DownLeft.
        EightDirection dir;
    } cases[] = {
        {0, Dir_Right},          {11.25f, Dir_Right},       {-11.25f, Dir_Right},
        {11.26f, Dir_DownRight3}, {22.5f, Dir_DownRight3},  {33.74f, Dir_DownRight3},
        {33.75f, Dir_Up},         {33.76f, Dir_DownRight2}, {56.24f, Dir_DownRight2},
        {56.25f, Dir_Up},         {56.26f, Dir_DownRight1}, {78.74f, Dir_DownRight1},
        {78.75f, Dir_Down},       {90, Dir_Down},           {101.25f, Dir_Down},
        {101.26f, Dir_DownLeft3}, {123.74f, Dir_DownLeft3}, {123.75f, Dir_Up},
        {123.76f, Dir_DownLeft2}, {146.24f, Dir_DownLeft2}, {146.25f, Dir_Up},
        {146.26f, Dir_DownLeft1}, {168.74f, Dir_DownLeft1}, {168.75f, Dir_Left},
        {180, Dir_Left},          {-180, Dir_Left},         {-168.75f, Dir_Left},
        {-168.74f, Dir_UpLeft3},  {-146.26f, Dir_UpLeft3},  {-146.25f, Dir_Up},
        {-146.24f, Dir_UpLeft2},  {-123.76f, Dir_UpLeft2},  {-123.75f, Dir_Up},
        {-123.74f, Dir_UpLeft1},  {-101.26f, Dir_UpLeft1},  {-101.25f, Dir_Up},
        {-90, Dir_Up},            {-78.75f, Dir_Up},        {-78.74f, Dir_UpRight3},
        {-56.26f, Dir_UpRight3},  {-56.25f, Dir_Up},        {-56.24f, Dir_UpRight2},
        {-33.76f, Dir_UpRight2},  {-33.75f, Dir_Up},        {-33.74f, Dir_UpRight1},
        {-11.26f, Dir_UpRight1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        float a = radiansFor(c.t);
        // An edge (11.25 + k * 22.5) must be hit exactly; a value beside one nearly.
        if (std::fmod(std::fabs(c.t) + 11.25f, 22.5f) == 0.f) ASSERT_EQ(-(a * 57.29578f), c.t);
        else ASSERT_NEAR(-(a * 57.29578f), c.t, 1e-4f);
        EXPECT_EQ(Tools::getDirByRadians(a), c.dir);
    }
}

TEST(Tools, DirectionOfAnglesOutsideOneTurn) {
    // The left sector has no outer edge: any angle beyond it, however large, is left. NaN
    // is in no sector.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Tools::getDirByRadians(1e8f), Dir_Left);
    EXPECT_EQ(Tools::getDirByRadians(-1e8f), Dir_Left);
    EXPECT_EQ(Tools::getDirByRadians(inf), Dir_Left);
    EXPECT_EQ(Tools::getDirByRadians(-inf), Dir_Left);
    EXPECT_EQ(Tools::getDirByRadians(std::nanf("")), Dir_Up);
    // The vector angle of the four axes (y up).
    EXPECT_EQ(Tools::getDirByRadians(Vec2(1, 0).getAngle()), Dir_Right);
    EXPECT_EQ(Tools::getDirByRadians(Vec2(0, 1).getAngle()), Dir_Up);
    EXPECT_EQ(Tools::getDirByRadians(Vec2(-1, 0).getAngle()), Dir_Left);
    EXPECT_EQ(Tools::getDirByRadians(Vec2(0, -1).getAngle()), Dir_Down);
    // 45 degrees is t = -45, between -56.25 and -33.75, the middle sector of that quarter.
    EXPECT_EQ(Tools::getDirByRadians(Vec2(1, 1).getAngle()), Dir_UpRight2);
}

TEST_F(ToolsOnNodes, FacingAndFlipFollowLeftAndRightOnly) {
    struct Case {
        EightDirection dir;
        // Up and down have no side and keep this facing. In the rows with a side it is the
        // opposite of the expected one, so merely returning it would fail.
        Orientations_Hero current;
        Orientations_Hero facing;
        float scaleRightArt;  // x scale after the flip, starting from 5
        float scaleLeftArt;
    } cases[] = {
        {Dir_Left, Orient_Right, Orient_Left, -1.f, 1.f},
        {Dir_Right, Orient_Left, Orient_Right, 1.f, -1.f},
        {Dir_Up, Orient_Left, Orient_Left, 5.f, 5.f},
        {Dir_Down, Orient_Right, Orient_Right, 5.f, 5.f},
        {Dir_UpLeft1, Orient_Right, Orient_Left, 5.f, 5.f},
        {Dir_DownLeft3, Orient_Right, Orient_Left, 5.f, 5.f},
        {Dir_UpRight2, Orient_Left, Orient_Right, 5.f, 5.f},
        {Dir_DownRight1, Orient_Left, Orient_Right, 5.f, 5.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(Tools::getOrientationsByDirection(c.dir, c.current), c.facing);
        engine::Node* rightArt = engine::Node::create();
        engine::Node* leftArt = engine::Node::create();
        // A start value of 5 tells an untouched scale from a written one. The flip sets the scale
        // to 1 or -1 and does not keep its size; diagonals change the facing but not the scale.
        rightArt->setScaleX(5.f);
        leftArt->setScaleX(5.f);
        Tools::setFlipByDirection(rightArt, c.dir);
        // The last argument marks art drawn facing left, for which the sign is reversed.
        Tools::setFlipByDirection(leftArt, c.dir, true);
        EXPECT_EQ(rightArt->getScaleX(), c.scaleRightArt);
        EXPECT_EQ(leftArt->getScaleX(), c.scaleLeftArt);
    }
    Tools::setFlipByDirection(nullptr, Dir_Left);  // nothing to flip
}
