// The sushi station of the sakura theme: the two objects only that theme shows.
//   SushiBoards: child 0 the left board, child 1 the right board (each object at the board's
//                top), child 2 the left wasabi stack, child 3 the right one.
//   SushiRice:   child 0 the rice stack (its children are the rice balls, each with a hidden
//                child 0 shown once it has landed), then the tub it lies in.
// A piece that was used goes back to the end of its stack when the sushi it belongs to is hidden
// (a rice ball with its body again), so a stack runs out only while all its pieces are in use.

#include "core/stage_manager.h"
#include "food/sushi_controller.h"
#include "food/sushi_tween.h"
#include "platform/physics/physics.h"
#include "scene/layout.h"
#include "scene/stations.h"

namespace scene::stations {

namespace {

using namespace layout;

constexpr int kRiceBalls = 20;
constexpr int kRiceColumns = 5;
constexpr int kWasabiDabs = 10;
constexpr float kBoardHeight = 0.3f;

const rt::Color kGeta = Rgb(214, 170, 112);
const rt::Color kGetaFoot = Rgb(160, 116, 70);
const rt::Color kRice = Rgb(252, 252, 246);
const rt::Color kLaver = Rgb(34, 58, 40);
const rt::Color kWasabi = Rgb(132, 196, 64);
const rt::Color kDish = Rgb(250, 250, 250);
const rt::Color kDishRim = Rgb(40, 80, 160);
const rt::Color kTub = Rgb(196, 132, 74);
const rt::Color kTubBand = Rgb(150, 90, 48);

// A piece waiting in its stack: a kinematic body on the resting layer; a rice ball also has a
// collider, to drop onto its board with. A wasabi dab only rides on its ball.
void AddPieceBody(rt::GameObject& piece, SushiTween::MyName name) {
    if (name == SushiTween::MyName::Rice) piece.AddComponent<rt::SphereCollider>().radius = 0.5f;
    rt::Rigidbody& body = piece.AddComponent<rt::Rigidbody>();
    body.isKinematic = true;
    body.mass = 1;
    body.drag = 0;
    body.angularDrag = 3;
    piece.SetLayer(SushiTween::kRestLayer);
    piece.AddComponent<SushiTween>().myName = name;
}

void BuildBoard(Shapes& shapes, rt::GameObject& set, std::string name, float x) {
    rt::GameObject& board = shapes.Group(&set, std::move(name), {x, kBoardHeight, 0});
    rt::GameObject& top = shapes.Box(board, "Top", {{0, -0.07f, 0}, {2.0f, 0.14f, 1.2f}}, kGeta);
    // What the rice drops onto; taps pass through it.
    top.AddComponent<rt::BoxCollider>();
    top.SetLayer(kSurfaceLayer);
    for (float dx : {-0.65f, 0.65f})
        shapes.Box(board, dx < 0 ? "FootLeft" : "FootRight", {{dx, -0.22f, 0}, {0.2f, 0.16f, 1.1f}},
                   kGetaFoot);
}

void BuildWasabiStack(Shapes& shapes, rt::GameObject& set, std::string name, float x) {
    rt::GameObject& stack = shapes.Group(&set, std::move(name), {x, 0.12f, -0.85f});
    for (int i = 0; i < kWasabiDabs; ++i) {
        const float angle = i * 36.0f * rt::Mathf::Deg2Rad;
        AddPieceBody(
            shapes.Sphere(stack, "Wasabi" + std::to_string(i),
                          {{0.16f * std::cos(angle), 0.02f * (i / 5), 0.12f * std::sin(angle)},
                           {0.14f, 0.1f, 0.14f}},
                          kWasabi),
            SushiTween::MyName::Wasabi);
    }
}

void BuildWasabiDish(Shapes& shapes, rt::GameObject& set, std::string name, float x) {
    rt::GameObject& dish = shapes.Group(&set, std::move(name), {x, 0.05f, -0.85f});
    shapes.Cylinder(dish, "Plate", {{}, {0.62f, 0.06f, 0.5f}}, kDish);
    shapes.Torus(dish, "Rim", {{0, 0.03f, 0}, {0.6f, 0.6f, 0.48f}}, 0.06f, kDishRim);
}

void BuildRiceStack(Shapes& shapes, rt::GameObject& rice) {
    rt::GameObject& stack = shapes.Group(&rice, "Balls", {0, 0.3f, 0});
    constexpr float kDx = 0.34f, kDz = 0.28f;
    constexpr int kRows = kRiceBalls / kRiceColumns;
    for (int i = 0; i < kRiceBalls; ++i) {
        const int column = i % kRiceColumns, row = i / kRiceColumns;
        rt::GameObject& ball = shapes.Sphere(
            stack, "Rice" + std::to_string(i),
            {{(column - (kRiceColumns - 1) / 2.0f) * kDx, 0, (row - (kRows - 1) / 2.0f) * kDz},
             {0.3f, 0.2f, 0.22f}},
            kRice);
        // A leaf of laver that wraps the ball once it lies on the board.
        shapes.Box(ball, "Laver", {{0, 0, 0}, {0.4f, 1.05f, 1.05f}}, kLaver).SetActive(false);
        AddPieceBody(ball, SushiTween::MyName::Rice);
    }
    auto tub = shapes.Lathe(
        "riceTub", {{0, 0}, {0.98f, 0}, {1.02f, 0.36f}, {0.94f, 0.36f}, {0.9f, 0.06f}, {0, 0.06f}});
    shapes.Shape(rice, "Tub", {}, tub, shapes.Paint(kTub));
    shapes.Torus(rice, "Band", {{0, 0.2f, 0}, {2.02f, 2.02f, 2.02f}}, 0.04f, kTubBand);
}

}  // namespace

void BuildSushiStation(BuildContext& build, rt::GameObject& parent) {
    Shapes& shapes = build.shapes;
    rt::GameObject& boards = shapes.Group(&parent, "SushiBoards", kSushiBoardsPos);
    BuildBoard(shapes, boards, "BoardLeft", -kSushiBoardX);
    BuildBoard(shapes, boards, "BoardRight", kSushiBoardX);
    BuildWasabiStack(shapes, boards, "WasabiLeft", -kSushiBoardX);
    BuildWasabiStack(shapes, boards, "WasabiRight", kSushiBoardX);
    BuildWasabiDish(shapes, boards, "DishLeft", -kSushiBoardX);
    BuildWasabiDish(shapes, boards, "DishRight", kSushiBoardX);
    rt::GameObject& rice = shapes.Group(&parent, "SushiRice", kRiceTubPos);
    BuildRiceStack(shapes, rice);
    rice.SetActive(false);
    SushiController& logic = boards.AddComponent<SushiController>();
    logic.sushiRice = rice.GetChild(0);
    logic.wasabiLeft = boards.GetChild(2);
    logic.wasabiRight = boards.GetChild(3);
    boards.SetActive(false);
    build.refs.stage->sakuraObj = {&boards, &rice};
}

}  // namespace scene::stations
