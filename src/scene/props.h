#pragma once
// Scenery pieces of the four themes, shared by the views out of the serving window and the
// start view's backdrops. Each stands on the ground at `at` (its local origin) under
// `parent`, scaled uniformly by `scale`.

#include <string>

#include "scene/shapes.h"

namespace scene::props {

struct Spot {
    rt::Vector3 at;
    float scale = 1;
    float turn = 0;  // about y, degrees
};

// Ground: a flat slab whose top lies at `top`, centred at (x, z) of `centre`.
rt::GameObject& Ground(Shapes& shapes, rt::GameObject& parent, std::string name, rt::Vector3 centre,
                       rt::Vector2 size, rt::Color color, bool unlit = false);

// Park.
void Tree(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void Bush(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void Flowers(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot, rt::Color petal);
void Bench(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void Lamp(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
// Sakura.
void CherryTree(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void Torii(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void StoneLantern(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void Pagoda(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void Mountain(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
// Beach.
void Palm(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void Umbrella(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot, rt::Color cloth);
void BeachBall(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void Waves(Shapes& shapes, rt::GameObject& parent, std::string name, rt::Vector3 centre,
           float width, float depth);
// Land (a fairground).
void FerrisWheel(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void Tent(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot, rt::Color stripe);
void Balloons(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
// A line of pennants from one pole top to another, the poles standing on `groundY`.
void Bunting(Shapes& shapes, rt::GameObject& parent, std::string name, rt::Vector3 from,
             rt::Vector3 to, int flags, float groundY);
// Sky pieces drawn flat (unlit).
void Cloud(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot);
void SkySun(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot, rt::Color color);

}  // namespace scene::props
