/*
 * The launcher's form. The constructor lays out a frame of embedded pictures, two caption labels
 * and three buttons, then binds mouse handlers to member methods. Each button is three images at
 * one rectangle (pressed, hover, normal). Moving over a normal image hides it and uncovers the
 * hover image, whose press, release and click handlers act. The press handler hides the hover
 * image to uncover the pressed one, and the release handler brings it back. Moving over the panel
 * or another button restores the normal images. Clicks start the game detached and close the form,
 * close it alone, or open the web address.
 */
#include "launcher/start_u.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "launcher/embedded_pictures.h"
#include "launcher/settings.h"
#include "platform/form/process.h"

namespace {

constexpr int kClientWidth = 570;
constexpr int kClientHeight = 510;
constexpr form::Colour kButtonFace{240, 240, 240};
constexpr form::Colour kWhite{255, 255, 255};
constexpr bool kTransparent = true;
constexpr bool kOpaque = false;

// Searches the compiled-in table by name. When the name is absent or the BMP fails to decode, it
// prints why and returns an empty bitmap, so the form is still built.
form::Bitmap LoadPicture(const char* name) {
    for (int i = 0; i < launcher::kEmbeddedPictureCount; ++i) {
        const launcher::EmbeddedPicture& p = launcher::kEmbeddedPictures[i];
        if (std::strcmp(p.name, name) != 0) continue;
        std::string error;
        form::Bitmap bitmap = form::Bitmap::FromBmp(p.data, p.size, &error);
        if (bitmap.Empty()) std::fprintf(stderr, "start: picture %s: %s\n", name, error.c_str());
        return bitmap;
    }
    std::fprintf(stderr, "start: picture %s is missing\n", name);
    return form::Bitmap();
}

// Both labels use the same face; a missing face is reported once.
std::optional<form::Font> LabelFont(int pixels) {
    // Shared by every call, so a missing face is reported by the first label and not by the
    // second.
    static bool reported = false;
    std::string error;
    std::optional<form::Font> font = form::Font::SansBold(pixels, &error);
    if (!font && !reported) {
        std::fprintf(stderr, "start: %s; the texts are left out\n", error.c_str());
        reported = true;
    }
    return font;
}

// The address as the label shows it: capitals, without the scheme.
std::string AddressCaption(std::string address) {
    const size_t scheme = address.find("://");
    if (scheme != std::string::npos) address.erase(0, scheme + 3);
    while (!address.empty() && address.back() == '/') address.pop_back();
    // Each char goes through unsigned char, because toupper must not be given a negative value.
    std::transform(address.begin(), address.end(), address.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return address;
}

// Wraps a member function and the form pointer into a callable with the control's handler
// signature. The arguments are forwarded by value, and the controls are members of the same form,
// so the pointer outlives them.
template <class... Args>
auto Handler(TFrmStart* form, void (TFrmStart::*method)(Args...)) {
    return [form, method](Args... args) { (form->*method)(args...); };
}

}  // namespace

// Pictures named twice ("strip", "bar") are decoded once per control. The labels take their texts
// from fixed strings and from AddressCaption, at 32 and 24 pixels.
TFrmStart::TFrmStart()
    : form::Form("TRELMO GAME !!!", kClientWidth, kClientHeight, kButtonFace),
      Image1(*this, {0, 0, 570, 30}, LoadPicture("bar"), kOpaque),
      Image3(*this, {561, 30, 9, 471}, LoadPicture("strip"), kOpaque),
      Image4(*this, {0, 30, 9, 471}, LoadPicture("strip"), kOpaque),
      Image2(*this, {0, 501, 570, 9}, LoadPicture("bar"), kTransparent),
      Image5(*this, {9, 30, 552, 471}, LoadPicture("panel"), kOpaque),
      Label1(*this, {37, 87, 500, 37}, "Quorvane: The Helmfirth v1.2", LabelFont(32), kWhite,
             form::Alignment::kCentre),
      ImgStartGameClick(*this, {192, 240, 180, 40}, LoadPicture("start_game_pressed"),
                        kTransparent),
      ImgStartGameEnter(*this, {192, 240, 180, 40}, LoadPicture("start_game_hover"), kTransparent),
      ImgStartGame(*this, {192, 240, 180, 40}, LoadPicture("start_game_normal"), kTransparent),
      ImgExit_click(*this, {192, 384, 180, 40}, LoadPicture("exit_pressed"), kTransparent),
      ImgExit_enter(*this, {192, 384, 180, 40}, LoadPicture("exit_hover"), kTransparent),
      ImgExit(*this, {192, 384, 180, 40}, LoadPicture("exit_normal"), kTransparent),
      Label6(*this, {114, 176, 339, 33}, AddressCaption(launcher::kWebAddress), LabelFont(24),
             kWhite, form::Alignment::kCentre),
      ImgOtherGames_click(*this, {192, 312, 180, 40}, LoadPicture("other_games_pressed"),
                          kTransparent),
      ImgOtherGames_enter(*this, {192, 312, 180, 40}, LoadPicture("other_games_hover"),
                          kTransparent),
      ImgOtherGames(*this, {192, 312, 180, 40}, LoadPicture("other_games_normal"), kTransparent) {
    // Only the panel and the three normal images react to movement, because movement is what swaps
    // normal for hover.
    Image5.OnMouseMove = Handler(this, &TFrmStart::Image5MouseMove);
    ImgStartGame.OnMouseMove = Handler(this, &TFrmStart::ImgStartGameMouseMove);
    ImgExit.OnMouseMove = Handler(this, &TFrmStart::ImgExitMouseMove);
    ImgOtherGames.OnMouseMove = Handler(this, &TFrmStart::ImgOtherGamesMouseMove);

    // Click, press and release go to the hover images, because those are the ones uncovered while
    // the pointer is over a button.
    ImgStartGameEnter.OnClick = Handler(this, &TFrmStart::ImgStartGameEnterClick);
    ImgStartGameEnter.OnMouseDown = Handler(this, &TFrmStart::ImgStartGameEnterMouseDown);
    ImgStartGameEnter.OnMouseUp = Handler(this, &TFrmStart::ImgStartGameEnterMouseUp);
    ImgExit_enter.OnClick = Handler(this, &TFrmStart::ImgExit_enterClick);
    ImgExit_enter.OnMouseDown = Handler(this, &TFrmStart::ImgExit_enterMouseDown);
    ImgExit_enter.OnMouseUp = Handler(this, &TFrmStart::ImgExit_enterMouseUp);
    ImgOtherGames_enter.OnClick = Handler(this, &TFrmStart::ImgOtherGames_enterClick);
    ImgOtherGames_enter.OnMouseDown = Handler(this, &TFrmStart::ImgOtherGames_enterMouseDown);
    ImgOtherGames_enter.OnMouseUp = Handler(this, &TFrmStart::ImgOtherGames_enterMouseUp);

    // The label opens the address on press rather than on click, and its hand cursor marks it as a
    // link.
    Label6.OnMouseDown = Handler(this, &TFrmStart::Label6MouseDown);
    Label6.SetMouseCursor(form::Cursor::kHandPoint);
}

// Restores the other two buttons, so when the pointer moves straight from one button to another,
// only one of them shows its hover state.
void TFrmStart::ImgStartGameMouseMove(form::Control&, form::ShiftState, int, int) {
    ImgStartGame.Hide();
    ImgExit.Show();
    ImgOtherGames.Show();
}

void TFrmStart::ImgExitMouseMove(form::Control&, form::ShiftState, int, int) {
    ImgExit.Hide();
    ImgStartGame.Show();
    ImgOtherGames.Show();
}

void TFrmStart::ImgOtherGamesMouseMove(form::Control&, form::ShiftState, int, int) {
    ImgOtherGames.Hide();
    ImgStartGame.Show();
    ImgExit.Show();
}

// The panel lies around the buttons, so reaching it means the pointer has left every button and
// all three are shown normal again.
void TFrmStart::Image5MouseMove(form::Control&, form::ShiftState, int, int) {
    ImgStartGame.Show();
    ImgExit.Show();
    ImgOtherGames.Show();
}

// Hiding the hover image uncovers the pressed picture at the same rectangle until the button is
// released.
void TFrmStart::ImgStartGameEnterMouseDown(form::Control&, form::MouseButton, form::ShiftState, int,
                                           int) {
    ImgStartGameEnter.Hide();
}

void TFrmStart::ImgExit_enterMouseDown(form::Control&, form::MouseButton, form::ShiftState, int,
                                       int) {
    ImgExit_enter.Hide();
}

void TFrmStart::ImgOtherGames_enterMouseDown(form::Control&, form::MouseButton, form::ShiftState,
                                             int, int) {
    ImgOtherGames_enter.Hide();
}

// Brings back the hover image after the pressed picture, since the pointer is still over the
// button.
void TFrmStart::ImgStartGameEnterMouseUp(form::Control&, form::MouseButton, form::ShiftState, int,
                                         int) {
    ImgStartGameEnter.Show();
}

void TFrmStart::ImgExit_enterMouseUp(form::Control&, form::MouseButton, form::ShiftState, int,
                                     int) {
    ImgExit_enter.Show();
}

void TFrmStart::ImgOtherGames_enterMouseUp(form::Control&, form::MouseButton, form::ShiftState, int,
                                           int) {
    ImgOtherGames_enter.Show();
}

// The game opens its files by relative names, so it starts in its own
// folder, which is the launcher's, wherever the launcher was started from.
void TFrmStart::ImgStartGameEnterClick(form::Control&) {
    std::string error;
    const std::string folder = form::ExecutableFolder(&error);
    // For a folder such as "/opt/x", the program's name is added after a slash; the root folder
    // already ends in one, so it is not doubled.
    const std::string game =
        folder == "/" ? folder + launcher::kGameProgram : folder + "/" + launcher::kGameProgram;
    // An empty folder means ExecutableFolder failed, and its error is the one printed.
    if (folder.empty() || !form::StartDetached(game, folder, &error)) {
        std::fprintf(stderr, "start: cannot start the game: %s\n", error.c_str());
    }
    // The form closes whether or not the game started; a failure shows only on standard error.
    Close();
}

void TFrmStart::ImgExit_enterClick(form::Control&) {
    Close();
}

void TFrmStart::ImgOtherGames_enterClick(form::Control&) {
    OpenWebAddress();
}

void TFrmStart::Label6MouseDown(form::Control&, form::MouseButton, form::ShiftState, int, int) {
    OpenWebAddress();
}

// Runs the desktop opener with the address as its one argument. A failure is only printed, and the
// form stays open.
void TFrmStart::OpenWebAddress() {
    std::string error;
    if (!form::StartCommand(launcher::kUrlOpener, {launcher::kWebAddress}, &error)) {
        std::fprintf(stderr, "start: cannot open %s: %s\n", launcher::kWebAddress, error.c_str());
    }
}
