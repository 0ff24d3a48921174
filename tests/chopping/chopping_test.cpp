// The chopping boards through the real input path on the park's day index 3 (two boards) and 1
// (one board and a guest who orders sliced paprika): the knife's run cuts the ingredient into
// closed pieces that keep its volume, the pile is served as one and scores once, the pool never
// hands out a piece that is shown, and the day reset returns every board, knife and piece.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chopping/slice_obj_move.h"
#include "chopping/slice_pooling_manager.h"
#include "chopping/slicer_plane.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "food/food_object.h"
#include "guests/guest_plate.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_slicer.h"
#include "support/play_field.h"

namespace {

using FoodInfo::State;
using testsupport::At;
using testsupport::GameFixture;
using testsupport::Until;

constexpr const char* kFoods = "PlayField/Shelves/BoxSet1/Foods/";
constexpr const char* kTrashButton = "Interface/InGame/TrashBtn";
constexpr double kFrame = 1 / 60.0;
// A knife run on the 60 Hz clock: its 1.5 s wait and its sixteen 0.12 s waits each end in the
// first frame by which they have passed (90 and 8 frames).
constexpr double kRunSeconds = (90 + 16 * 8) * kFrame;

std::string Item(const std::string& name) {
    return kFoods + name;
}

// The volume a mesh encloses as its object draws it.
float WorldVolume(const rt::GameObject& object) {
    const rt::Vector3 s = object.LossyScale();
    return rt::MeshVolume(*object.GetComponent<rt::MeshFilter>()->mesh) * s.x * s.y * s.z;
}

class ChoppingTest : public ::testing::Test {
protected:
    explicit ChoppingTest(int dayNum = 3) : game("chopping") {
        game.LaunchWith({{"DayNum", dayNum}});
        testsupport::StartDay(game);
    }

    UXManager& Ux() { return *UXManager::instance; }
    SliceObjMove& Board(int k) { return *Ux().sliceObj[static_cast<size_t>(k)]; }
    rt::GameObject& Knife(int k) { return *Ux().choppingKnife[static_cast<size_t>(k)]; }
    FoodObject& Ingredient(const std::string& name) {
        return dynamic_cast<FoodObject&>(testsupport::Food(game, Item(name)));
    }
    // Picks `food` up and sends it to board `k` with the board's button.
    void Send(FoodObject& food, int k) {
        testsupport::Tap(game, food.Object());
        ASSERT_EQ(Ux().objTemp, &food.Object());
        testsupport::Click(game, At(game, "Interface/InGame/ChoppingBtn" + std::to_string(k)));
        ASSERT_EQ(food.state, State::Move);
    }
    // Waits for board `k`'s knife to finish and its pile to lie there.
    void UntilPile(int k) {
        Until(
            game, [&] { return Board(k).isOn; }, 5);
    }
    std::vector<rt::GameObject*> Pile(int k) {
        std::vector<rt::GameObject*> pieces;
        for (const rt::Ref<rt::Collider>& c : Board(k).sliceObj)
            pieces.push_back(&c->Object());
        return pieces;
    }
    static int ShownPieces() {
        const std::vector<rt::GameObject*>& pool = SlicePoolingManager::instance->poolingObj;
        return static_cast<int>(std::count_if(pool.begin(), pool.end(),
                                              [](rt::GameObject* p) { return p->ActiveSelf(); }));
    }
    size_t ClearListeners() { return EventManager::instance->ClearDay.ListenerCount(); }

    GameFixture game;
};

TEST_F(ChoppingTest, AKnifeRunOnEachBoardCutsItsIngredientIntoClosedPiecesThatKeepItsVolume) {
    const rt::Time& time = game.Engine().GetTime();
    struct Case {
        const char* ingredient;
        int board;
        int dish;
    };
    for (const Case c : {Case{"Paprika11", 0, 4}, Case{"Tomato11", 1, 6}}) {
        SCOPED_TRACE(c.ingredient);
        FoodObject& food = Ingredient(c.ingredient);
        rt::GameObject& model = *food.myChild;
        const float volume = WorldVolume(model);
        rt::GameObject& knife = Knife(c.board);
        const rt::Vector3 knifeAt = knife.Position();
        auto* plane = knife.GetComponent<SlicerPlane>();
        const int turn = SlicePoolingManager::poolingCnt;
        Send(food, c.board);
        const double sent = time.GameTime();
        EXPECT_TRUE(knife.ActiveSelf());
        EXPECT_FALSE(plane->idleKnife->ActiveSelf());
        EXPECT_TRUE(Board(c.board).isSlice);
        // Nothing is cut for 1.5 s; then eight strokes a quarter of a second apart.
        Until(
            game, [&] { return !model.ActiveSelf(); }, 3);
        EXPECT_GE(time.GameTime() - sent, 1.5 - kFrame);
        Until(
            game, [&] { return !knife.ActiveSelf(); }, 3);
        EXPECT_NEAR(time.GameTime() - sent, kRunSeconds, 1.5 * kFrame);
        EXPECT_EQ(knife.Position(), knifeAt);
        EXPECT_TRUE(plane->idleKnife->ActiveSelf());
        ASSERT_TRUE(Board(c.board).isOn);

        // A pepper or tomato about 0.42 long lies across at least three of the strokes, 0.175
        // apart; each cut hides what it cut and shows two pieces, so the pile holds one piece
        // more than the cuts, and no other piece is shown.
        const int cuts = (SlicePoolingManager::poolingCnt - turn) / 2;
        EXPECT_GE(cuts, 3);
        const std::vector<rt::GameObject*> pile = Pile(c.board);
        ASSERT_EQ(pile.size(), static_cast<size_t>(cuts + 1));
        EXPECT_EQ(ShownPieces(),
                  static_cast<int>(Pile(0).size() + (c.board == 1 ? pile.size() : 0)));
        float cut = 0;
        int foodPieces = 0;
        for (rt::GameObject* piece : pile) {
            SCOPED_TRACE(piece->Path());
            const rt::Mesh& mesh = *piece->GetComponent<rt::MeshFilter>()->mesh;
            EXPECT_TRUE(rt::IsClosed(mesh));
            cut += WorldVolume(*piece);
            if (auto* info = piece->GetComponent<FoodInfo::AllFoodInfo>()) {
                ++foodPieces;
                EXPECT_EQ(piece->Layer(), SlicerPlane::kFoodSliceLayer);
                EXPECT_EQ(info->myName, food.myName);
                EXPECT_EQ(info->state, State::Slice);
                EXPECT_EQ(info->lastStateNum, c.dish);
            } else {
                EXPECT_TRUE(piece->Layer() == SlicerPlane::kLowerLayer ||
                            piece->Layer() == SlicerPlane::kSliceLayer);
            }
            // Drawn with the ingredient's materials and the cut face.
            EXPECT_EQ(piece->GetComponent<rt::MeshRenderer>()->materials.size(),
                      static_cast<size_t>(mesh.SubMeshCount()));
        }
        EXPECT_EQ(foodPieces, 1);
        EXPECT_NEAR(cut, volume, volume * 0.01f);
        // The whole ingredient is back in its item, hidden until the day reset shows it.
        EXPECT_EQ(model.Parent(), &food.Object());
        EXPECT_FALSE(food.Object().ActiveSelf());
    }
}

class ServingTest : public ChoppingTest {
protected:
    ServingTest() : ChoppingTest(1) {}
};

TEST_F(ServingTest, APileIsPickedUpWholeDroppedAndPickedAgainAndServedAsOneScoringOnce) {
    At(game, scene::kGuestControllerPath).SetActive(true);
    GuestPlate& plate = *Ux().guestPlates[0];
    // Day index 1's first guest orders a sliced paprika and a grilled paprika.
    Until(
        game, [&] { return Ux().isSetting[0]; }, 8);
    ASSERT_EQ(plate.orderNum, (std::vector<int>{4, 3}));
    Send(Ingredient("Paprika11"), 0);
    UntilPile(0);
    game.Seconds(1);  // the pieces come to rest

    testsupport::Tap(game, Board(0).Object());
    ASSERT_EQ(Ux().objTemp, &Board(0).Object());
    EXPECT_TRUE(Ux().plateSelectPanel->ActiveSelf());
    EXPECT_TRUE(Ux().trashBtn->ActiveSelf());
    const std::vector<rt::Vector3> lifted = Board(0).firstPos;
    const std::vector<rt::GameObject*> pile = Pile(0);
    ASSERT_EQ(lifted.size(), pile.size());
    // Dropped, it falls back; picked up again, it returns where it was lifted to the first time.
    Ux().SelectBG();
    game.Seconds(1);
    EXPECT_LT(pile[0]->Position().y, lifted[0].y - 0.5f);
    testsupport::Tap(game, Board(0).Object());
    for (size_t i = 0; i < pile.size(); ++i)
        EXPECT_EQ(pile[i]->Position(), lifted[i]) << i;

    testsupport::Click(game, At(game, "Interface/InGame/PlatePanel/PlateBtn0"));
    EXPECT_EQ(Ux().objTemp, nullptr);
    EXPECT_FALSE(Board(0).isSlice);  // free at once
    EXPECT_EQ(GuestPlate::dayMoney, 2);
    EXPECT_EQ(plate.orderNum, (std::vector<int>{-1, 3}));
    game.Seconds(1.5);
    const rt::Vector3 at = plate.Object().Position();
    for (rt::GameObject* piece : pile)
        EXPECT_LT((rt::Vector2{piece->Position().x - at.x, piece->Position().z - at.z}).Magnitude(),
                  1.0f)
            << piece->Path();
    // Every piece landed on the plate; the pile was scored once.
    EXPECT_EQ(GuestPlate::dayMoney, 2);
    EXPECT_EQ(plate.orderNum, (std::vector<int>{-1, 3}));
}

TEST_F(ServingTest, ABusyBoardOrOneNotShownOffersNoButtonAndRefusesTheMoveBeforeAnythingStarts) {
    Send(Ingredient("Paprika11"), 0);
    FoodObject& tomato = Ingredient("Tomato11");
    const rt::Vector3 onShelf = tomato.Object().Position();
    for (int board : {0, 1}) {  // busy, and not on day index 1's play field
        SCOPED_TRACE(board);
        testsupport::Tap(game, tomato.Object());
        ASSERT_EQ(Ux().objTemp, &tomato.Object());
        for (rt::GameObject* button : Ux().choppingBtns)
            EXPECT_FALSE(button->ActiveSelf());
        Ux().ClickMoveBtn(UXManager::kChoppingBtn + board);
        EXPECT_EQ(Ux().objTemp, nullptr);
        EXPECT_FALSE(tomato.isSelected);
        EXPECT_EQ(tomato.state, State::Real);
        game.Seconds(1);
        EXPECT_LT(rt::Vector3::Distance(tomato.Object().Position(), onShelf), 0.1f);
    }
    EXPECT_FALSE(Knife(1).ActiveSelf());
    // The first run goes on undisturbed.
    UntilPile(0);
    EXPECT_EQ(Board(0).FirstPiece()->myName, FoodInfo::FoodName::Paprika);
}

TEST_F(ChoppingTest, APileWithoutItsFoodPieceIsNotServedButCanBeThrownAway) {
    At(game, scene::kGuestControllerPath).SetActive(true);
    Until(
        game, [&] { return Ux().isSetting[0]; }, 8);
    Send(Ingredient("Tomato11"), 1);
    UntilPile(1);
    // The piece that carried the food information is gone (a lid swept it, a cut took it).
    rt::GameObject* first = &Board(1).firstSliceObj->Object();
    first->SetActive(false);
    game.Frames(1);
    EXPECT_EQ(Board(1).FirstPiece(), nullptr);
    testsupport::Tap(game, Board(1).Object());
    ASSERT_EQ(Ux().objTemp, &Board(1).Object());
    testsupport::Click(game, At(game, "Interface/InGame/PlatePanel/PlateBtn0"));
    EXPECT_EQ(GuestPlate::dayMoney, 0);
    EXPECT_TRUE(Board(1).isSlice);
    EXPECT_FALSE(Board(1).isSelected);
    // Thrown away, it frees the board.
    testsupport::Tap(game, Board(1).Object());
    testsupport::Click(game, At(game, kTrashButton));
    EXPECT_FALSE(Board(1).isSlice);
    EXPECT_TRUE(Board(1).sliceObj.empty());
}

TEST_F(ChoppingTest, TheSlicePoolHandsOutHiddenPiecesInTurnAndNeverOneThatIsShown) {
    SlicePoolingManager& pool = *SlicePoolingManager::instance;
    ASSERT_EQ(pool.poolingObj.size(), static_cast<size_t>(SlicePoolingManager::kPoolSize));
    rt::GameObject& cut = *Ingredient("Paprika0").myChild;
    std::optional<rt::SlicedHull> hulls =
        rt::SliceMesh(*cut.GetComponent<rt::MeshFilter>()->mesh, cut.LocalToWorldMatrix(),
                      cut.Position(), {1, 0, 0});
    ASSERT_TRUE(hulls);
    auto face = std::make_shared<rt::Material>();
    const int inUse = SlicePoolingManager::kInUse;
    auto all = [&](int from, int to) {
        std::vector<int> v;
        for (int i = from; i < to; ++i)
            v.push_back(i);
        return v;
    };
    std::vector<int> allButOne = all(0, inUse);
    allButOne.erase(allButOne.begin() + 42);
    std::vector<int> allButTwo = all(0, inUse);
    std::erase_if(allButTwo, [](int i) { return i == 10 || i == 150; });
    struct Case {
        const char* what;
        std::vector<int> shown;
        int counter;
        int upper, lower;  // -1: no pieces
        int next;
    };
    const Case cases[] = {
        {"in turn", {}, 0, 0, 1, 2},
        {"across the end of the pieces in use", {}, 198, 198, 0, 1},
        {"a counter past the pieces in use starts over", {}, 250, 0, 1, 2},
        {"shown pieces are passed over", {5, 6}, 5, 7, 8, 9},
        {"the next hidden ones, however far", allButTwo, 151, 10, 150, 151},
        {"fewer than two hidden: none", allButOne, 0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pool.OffAllObjects();
        for (int i : c.shown)
            pool.poolingObj[static_cast<size_t>(i)]->SetActive(true);
        SlicePoolingManager::poolingCnt = c.counter;
        auto pieces = pool.ShowHulls(cut, *hulls, face);
        if (c.upper < 0) {
            EXPECT_FALSE(pieces);
            EXPECT_EQ(ShownPieces(), static_cast<int>(c.shown.size()));
            continue;
        }
        ASSERT_TRUE(pieces);
        EXPECT_EQ(pieces->first, pool.poolingObj[static_cast<size_t>(c.upper)]);
        EXPECT_EQ(pieces->second, pool.poolingObj[static_cast<size_t>(c.lower)]);
        EXPECT_EQ(pieces->first->GetComponent<rt::MeshFilter>()->mesh, hulls->upper);
        EXPECT_EQ(SlicePoolingManager::poolingCnt, c.next);
        EXPECT_EQ(ShownPieces(), static_cast<int>(c.shown.size()) + 2);
    }
    // The pieces past the ones in use are never handed out.
    for (int i = inUse; i < SlicePoolingManager::kPoolSize; ++i)
        EXPECT_FALSE(pool.poolingObj[static_cast<size_t>(i)]->ActiveSelf()) << i;
}

TEST_F(ChoppingTest, ACutWhoseTurnFallsOnAPileTakesOtherPiecesAndLeavesThePileAsItLies) {
    Send(Ingredient("Paprika11"), 0);
    UntilPile(0);
    game.Seconds(1);
    const std::vector<rt::GameObject*> first = Pile(0);
    std::vector<rt::Vector3> places;
    std::vector<std::shared_ptr<rt::Mesh>> meshes;
    for (rt::GameObject* piece : first) {
        places.push_back(piece->Position());
        meshes.push_back(piece->GetComponent<rt::MeshFilter>()->mesh);
    }
    // The turn is back at the first pile's pieces, as after the counter wrapped.
    SlicePoolingManager::poolingCnt = first.front()->GetSiblingIndex();
    Send(Ingredient("Tomato11"), 1);
    UntilPile(1);
    const std::vector<rt::GameObject*> second = Pile(1);
    EXPECT_GE(second.size(), 4u);
    for (rt::GameObject* piece : second)
        EXPECT_EQ(std::count(first.begin(), first.end(), piece), 0) << piece->Path();
    for (size_t i = 0; i < first.size(); ++i) {
        // (A piece handed out again would be on the other board, 3 units away.)
        EXPECT_LT(rt::Vector3::Distance(first[i]->Position(), places[i]), 0.2f);
        EXPECT_EQ(first[i]->GetComponent<rt::MeshFilter>()->mesh, meshes[i]);
    }
}

TEST_F(ChoppingTest, TheDayResetReturnsEveryBoardKnifeAndPieceAndDropsTheCutPiecesListeners) {
    FoodObject& paprika = Ingredient("Paprika11");
    FoodObject& tomato = Ingredient("Tomato11");
    // Board 0 loaded and picked up, board 1 in the middle of its run.
    Send(paprika, 0);
    UntilPile(0);
    Send(tomato, 1);
    game.Seconds(2.2);
    testsupport::Tap(game, Board(0).Object());
    ASSERT_TRUE(Board(0).isSelected);
    ASSERT_TRUE(Knife(1).ActiveSelf());
    ASSERT_GT(ShownPieces(), 4);
    // Each food piece listens to the clear.
    const size_t listeners = ClearListeners();

    EventManager::instance->OnClearEvent(false);
    game.Frames(1);
    EXPECT_EQ(ShownPieces(), 0);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        SliceObjMove& board = Board(k);
        EXPECT_FALSE(board.isSlice || board.isOn || board.isSelected);
        EXPECT_TRUE(board.isPosCheck);
        EXPECT_TRUE(board.sliceObj.empty());
        rt::GameObject& knife = Knife(k);
        auto* plane = knife.GetComponent<SlicerPlane>();
        EXPECT_FALSE(knife.ActiveSelf());
        EXPECT_TRUE(plane->idleKnife->ActiveSelf());
        for (rt::GameObject* effect : plane->effects) {
            EXPECT_EQ(effect->Parent(), &knife);
            EXPECT_FALSE(effect->ActiveSelf());
        }
    }
    for (FoodObject* food : {&paprika, &tomato}) {
        SCOPED_TRACE(food->Object().Path());
        EXPECT_TRUE(food->Object().ActiveSelf());
        EXPECT_EQ(food->myChild->Parent(), &food->Object());
        EXPECT_TRUE(food->myChild->ActiveSelf());
        EXPECT_EQ(food->myChild->GetComponent<rt::Rigidbody>(), nullptr);
        EXPECT_EQ(food->myChild->GetComponent<rt::Collider>(), nullptr);
    }
    for (rt::GameObject* piece : SlicePoolingManager::instance->poolingObj)
        EXPECT_EQ(piece->GetComponent<FoodInfo::AllFoodInfo>(), nullptr) << piece->Path();
    // The removed pieces' listeners went with them: the next clear calls none of them and drops
    // them, so that the list does not grow with every cut.
    EventManager::instance->OnClearEvent(false);
    EXPECT_EQ(ClearListeners(), listeners - 2);

    // The next day cuts as the first did.
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    game.Seconds(1.6);
    Send(paprika, 0);
    UntilPile(0);
    EXPECT_GE(Pile(0).size(), 4u);
    EXPECT_NE(Board(0).FirstPiece(), nullptr);
}

}  // namespace
