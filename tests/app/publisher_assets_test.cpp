/*
 * Tests the promotional video list built from settings, the house ads derived from it, and the
 * alpha blending helper in `art`. MakeVideoList joins store links with generated clips, and the
 * two house ad functions then take their title or clip from that list. The blending test works on
 * tiny pictures whose pixels can be checked by hand.
 */
#include "app/publisher_assets.h"

#include <gtest/gtest.h>

#include "app/art/promo_clips.h"
#include "platform/scene/settings.h"
#include "services/cross_promotion.h"

namespace app {
namespace {

TEST(PublisherAssetsTest, ThePromotedGamesCarryTheirStoreLinksFromTheSettingsAndMovingClips) {
    rt::Settings settings([](const std::string&) { return std::nullopt; });
    settings.Set("cp.2.android", "https://play.example/truck-parade");
    auto list = MakeVideoList(settings);
    ASSERT_EQ(list->list.size(), 2u);
    // Setting keys count from 1 and list indexes from 0, so index 1 reads "cp.2". The flag picks
    // the platform: true for Android, false for iOS.
    EXPECT_EQ(list->getUrl(0, false), settings.Get("cp.1.ios"));
    EXPECT_EQ(list->getUrl(1, true), "https://play.example/truck-parade");
    // An index past either end gives an empty link instead of reading outside the list.
    EXPECT_EQ(list->getUrl(2, true), "");
    EXPECT_EQ(list->getUrl(-1, false), "");
    for (const Kestrel::VideoAndUrl& entry : list->list) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(entry.videoClip);
        const rt::VideoClip& clip = *entry.videoClip;
        EXPECT_EQ(clip.frames.size(), static_cast<size_t>(art::kClipFrameRate * art::kClipSeconds));
        int changed = 0;
        for (size_t i = 0; i < clip.frames.size(); ++i) {
            const rt::Picture& frame = clip.frames[i];
            ASSERT_EQ(frame.width, art::kClipWidth);
            ASSERT_EQ(frame.height, art::kClipHeight);
            EXPECT_EQ(frame.Get(0, 0).a, 255);  // a picture edge to edge, no holes
            EXPECT_EQ(frame.Get(art::kClipWidth - 1, art::kClipHeight - 1).a, 255);
            if (i > 0 && frame.pixels != clip.frames[i - 1].pixels) ++changed;
        }
        EXPECT_GE(changed, static_cast<int>(clip.frames.size()) / 2);  // it moves
    }
    EXPECT_EQ(InterstitialHouseAd(*list).title, "Truck Parade");
    EXPECT_EQ(RewardedHouseAd(*list).clip, list->list[0].videoClip);
    // With an empty list there is no first entry to take, so the ad comes back without a clip.
    EXPECT_EQ(RewardedHouseAd(Kestrel::CPVideoList{}).clip, nullptr);
}

TEST(PublisherAssetsTest, BlendingDrawsByAlphaAndDropsWhatFallsOutside) {
    rt::Picture target(4, 4, rt::Color32(0, 0, 200, 255));
    rt::Picture top(2, 2, rt::Color32(255, 0, 0, 255));
    top.Set(1, 0, rt::Color32(255, 0, 0, 0));
    top.Set(0, 1, rt::Color32(255, 0, 0, 128));
    art::BlendOver(target, top, 3, 3);  // only the top-left pixel lands inside
    EXPECT_EQ(target.Get(3, 3).r, 255);
    art::BlendOver(target, top, 0, 0);
    EXPECT_EQ(target.Get(0, 0).r, 255);
    EXPECT_EQ(target.Get(1, 0).b, 200);  // a transparent pixel leaves the target alone
    // Alpha 128 of 255 is about 0.502, so red becomes 255 × 0.502 ≈ 128 and blue 200 × 0.498 ≈
    // 100. The tolerance of 1 allows for rounding.
    rt::Color32 half = target.Get(0, 1);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_NEAR(half.b, 100, 1);
    EXPECT_EQ(half.a, 255);
    EXPECT_EQ(target.Get(2, 2).b, 200);
    art::BlendOver(target, top, -5, 9);  // wholly outside: nothing
}

}  // namespace
}  // namespace app
