#pragma once

// Portraits and full-body pictures of the character and boss models. Each model is built without its behaviour, in
// the pose that its template gives, turned a little towards the viewer, and photographed in a light of its own. The
// framing follows the limb named "Head", so a model without one is framed by the top of its body instead. About 40 ms
// a model in Mesa's software rasteriser.

#include <string>

namespace ModelPictures {

/// Where the pictures of one model go; an empty path makes no picture.
struct Request {
    std::string model;     // a template address, "Model/Char/7"
    std::string portrait;  // head and shoulders on a disc, square, transparent round it
    std::string fullBody;  // standing, two by three
};

/// Sets up the light that every model is shown in; call once, before the first Bake.
void SetUpStudio();
/// Throws a ContentError for a missing or broken model and a std::runtime_error for a picture that can't be written.
void Bake(const Request& request);

}  // namespace ModelPictures
