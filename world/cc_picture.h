#pragma once
// A named image drawn as one quad with a position, a scale and an angle: the
// level background, the menu background and the map thumbnails. The picture
// does not own its image, but it stands for it: destroying a picture releases
// the image and the texture named after it from the texture manager, which is
// how a level reset drops the old background before loading the next one.
#include <string>

#include "engine/cc_base.h"

class CCImage;

class CCPicture : public CCBase {
public:
    // Centres the image's anchor, so that the picture is drawn centred on its
    // position. A null image (its atlas did not hold it) makes a picture that
    // draws nothing.
    CCPicture(CCImage* image, const char* name);
    // Releases the texture "<name>_image.png" and then the image "<name>".
    ~CCPicture();
    CCPicture(const CCPicture&) = delete;
    CCPicture& operator=(const CCPicture&) = delete;

    // Back to the centre at scale 1, unturned; the image and name stay.
    void Reset();
    void SetPlacement(float x, float y, float scaleX, float scaleY);
    // m_visible is not consulted: a screen hides a picture by not drawing it.
    void Draw();

    float m_x = 0.0f;  // centred screen pixels, y up
    float m_y = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_visible = 1;
    float m_angle = 0.0f;  // radians
    CCImage* m_image;      // owned by the texture manager
    std::string m_name;
};
