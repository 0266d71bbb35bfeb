// The launcher's texts, read from its form made in the test: no window or
// display is needed for what the form says.
#include <gtest/gtest.h>

#include "launcher/start_u.h"

namespace {

TEST(LauncherTexts, CaptionTitleAndAddressAreTheLaunchersOwn) {
    // Without the font library started the labels have no face and say so;
    // their texts are the same.
    testing::internal::CaptureStderr();
    const TFrmStart form;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(form.Caption(), "TRELMO GAME !!!");
    EXPECT_EQ(form.Label1.Caption(), "Quorvane: The Helmfirth v1.2");
    EXPECT_EQ(form.Label6.Caption(), "WWW.QUORVANE.EXAMPLE");
}

}  // namespace
