#pragma once
// The looks of the six food trucks, shared by their pictures in the truck panel and their
// models in the start view and the drive-off, so that the truck a player chooses is the one
// that drives: the hull's colour, the trim (stripe and awning) and the sign on the roof.

#include <array>
#include <cstdint>

namespace scene {

// What a truck carries on its roof.
enum class TruckSign { None, Cone, HotDog, Pizza, Burger, Star };

struct TruckLook {
    // 0xRRGGBB.
    uint32_t body;
    uint32_t trim;
    TruckSign sign;
};

inline constexpr int kTruckLooks = 6;

// Indexed by truck number.
inline constexpr std::array<TruckLook, kTruckLooks> kTruckLook = {{
    {0xE53935, 0xFFFFFF, TruckSign::None},
    {0x42A5F5, 0xFFF3E0, TruckSign::Cone},
    {0x43A047, 0xFFEB3B, TruckSign::HotDog},
    {0xFFC107, 0xE53935, TruckSign::Pizza},
    {0x8E44AD, 0xFFD54F, TruckSign::Burger},
    {0xFF7043, 0x26C6DA, TruckSign::Star},
}};

// The look of truck `truckNumber`; truck 0's for a number outside the table.
constexpr const TruckLook& TruckLookOf(int truckNumber) {
    return kTruckLook[truckNumber >= 0 && truckNumber < kTruckLooks
                          ? static_cast<size_t>(truckNumber)
                          : 0];
}

}  // namespace scene
