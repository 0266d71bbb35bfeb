#pragma once
// The launcher's one form: the title, the web address, and three picture
// buttons, each a stack of three pictures in one place (pressed look at the
// bottom, hover look in the middle, normal look on top). Hiding the upper
// pictures shows the one beneath and hands it the mouse.
#include "platform/form/control.h"
#include "platform/form/form.h"

class TFrmStart : public form::Form {
public:
    TFrmStart();

    // In creation order: a later control is painted over an earlier one.
    form::Picture Image1;
    form::Picture Image3;
    form::Picture Image4;
    form::Picture Image2;
    form::Picture Image5;
    form::Label Label1;
    form::Picture ImgStartGameClick;
    form::Picture ImgStartGameEnter;
    form::Picture ImgStartGame;
    form::Picture ImgExit_click;
    form::Picture ImgExit_enter;
    form::Picture ImgExit;
    form::Label Label6;
    form::Picture ImgOtherGames_click;
    form::Picture ImgOtherGames_enter;
    form::Picture ImgOtherGames;

    void ImgStartGameMouseMove(form::Control& sender, form::ShiftState shift, int x, int y);
    void ImgExitMouseMove(form::Control& sender, form::ShiftState shift, int x, int y);
    void ImgOtherGamesMouseMove(form::Control& sender, form::ShiftState shift, int x, int y);
    void Image5MouseMove(form::Control& sender, form::ShiftState shift, int x, int y);

    void ImgStartGameEnterMouseDown(form::Control& sender, form::MouseButton button,
                                    form::ShiftState shift, int x, int y);
    void ImgExit_enterMouseDown(form::Control& sender, form::MouseButton button,
                                form::ShiftState shift, int x, int y);
    void ImgOtherGames_enterMouseDown(form::Control& sender, form::MouseButton button,
                                      form::ShiftState shift, int x, int y);
    void ImgStartGameEnterMouseUp(form::Control& sender, form::MouseButton button,
                                  form::ShiftState shift, int x, int y);
    void ImgExit_enterMouseUp(form::Control& sender, form::MouseButton button,
                              form::ShiftState shift, int x, int y);
    void ImgOtherGames_enterMouseUp(form::Control& sender, form::MouseButton button,
                                    form::ShiftState shift, int x, int y);

    void ImgStartGameEnterClick(form::Control& sender);
    void ImgExit_enterClick(form::Control& sender);
    void ImgOtherGames_enterClick(form::Control& sender);

    void Label6MouseDown(form::Control& sender, form::MouseButton button, form::ShiftState shift,
                         int x, int y);

private:
    void OpenWebAddress();
};
