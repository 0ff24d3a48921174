/*
 * Checks which picture of a clip a video player puts on its target texture as time goes by. Each
 * clip frame carries its own number in the red channel, so reading one pixel tells which frame is
 * shown. The tests set a clip, call Play() and run engine frames of 1/60 s; the clip has to be
 * there before Play(), which otherwise starts nothing.
 */
#include "platform/render/video_player.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

// A clip of `count` one-pixel frames whose red channel is the frame's number.
std::shared_ptr<const VideoClip> NumberedClip(int count, float frameRate) {
    auto clip = std::make_shared<VideoClip>();
    clip->frameRate = frameRate;
    // The number is cut to 8 bits, so the frames can be told apart only up to a count of 256.
    for (int i = 0; i < count; ++i)
        clip->frames.emplace_back(1, 1, Color32(static_cast<uint8_t>(i), 0, 0, 255));
    return clip;
}

class VideoPlayerTest : public ::testing::Test, public testing::EngineFixture {
protected:
    VideoPlayerTest() {
        Load([this](Scene& s) { player = &s.CreateObject("Screen").AddComponent<VideoPlayer>(); });
    }
    // Needs a picture on the target; with no clip or an empty one there is no pixel to read, and
    // the last test looks at the width instead.
    int Shown() const { return player->targetTexture->image.Get(0, 0).r; }
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, FramesFollowRealTimeAlsoWhileTheGameIsPausedAndLoop) {
    player->clip = NumberedClip(4, 10);  // 0.4 s a loop
    player->Play();
    EXPECT_EQ(Shown(), 0);  // the first frame shows at once
    // Game time stands still from here on, so only real time can move the clip forward.
    engine.GetTime().SetTimeScale(0);
    // At 10 frames a second 0.15 s falls in frame 1 and 0.35 s in frame 3, while 0.45 s is 0.05 s
    // into the second loop, hence frame 0 again.
    Frames(9);  // 0.15 s
    EXPECT_EQ(Shown(), 1);
    Frames(12);  // 0.35 s
    EXPECT_EQ(Shown(), 3);
    Frames(6);  // 0.45 s: the second loop
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, AClipWithoutLoopingStopsOnItsLastFrameAndStopRewinds) {
    player->clip = NumberedClip(3, 10);
    player->isLooping = false;
    player->Play();
    // One second, well past the clip's 0.3 s.
    Frames(60);
    EXPECT_EQ(Shown(), 2);
    EXPECT_FALSE(player->IsPlaying());
    player->Stop();
    EXPECT_EQ(player->Time(), 0);
    player->Play();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(VideoPlayerTest, TheTextureChangesOnlyWhenTheFrameDoes) {
    player->clip = NumberedClip(2, 2);  // a new frame every half second
    player->Play();
    uint64_t first = player->targetTexture->version;
    Frames(20);
    EXPECT_EQ(player->targetTexture->version, first);
    Frames(15);
    // After 35 game frames, about 0.58 s, the version has gone up by one, not by one per update.
    EXPECT_EQ(player->targetTexture->version, first + 1);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(VideoPlayerTest, EveryFrameShowsItsOwnPictureLoopAfterLoopAndOnANewTarget) {
    player->clip = NumberedClip(4, 20);  // a frame every 3 game frames
    player->Play();
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_EQ(Shown(), player->Frame()) << "frame " << frame;
    }
    std::shared_ptr<Texture> old = player->targetTexture;
    const int kept = Shown();
    // The new texture starts without a picture, so the player must fill it even when the frame
    // number has not changed.
    player->targetTexture = std::make_shared<Texture>();
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        ASSERT_EQ(Shown(), player->Frame()) << "frame " << frame << " on the new target";
    }
    // The texture that was swapped out keeps its last picture, so nothing writes to it any more.
    EXPECT_EQ(old->image.Get(0, 0).r, kept);
    // Played again from the start, the first frame shows at once.
    player->Stop();
    player->Play();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(VideoPlayerTest, NoClipOrAnEmptyOneShowsNothing) {
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    player->clip = NumberedClip(0, 10);
    player->Play();
    Frames(5);
    EXPECT_FALSE(player->IsPlaying());
    // -1 stands for no frame shown.
    EXPECT_EQ(player->Frame(), -1);
    EXPECT_EQ(player->targetTexture->image.width, 0);
}

}  // namespace
}  // namespace rt
