#include "engine/media/dsf_movie.hpp"

namespace Karst::DirectX::Movie {

cDSFMovie::cDSFMovie() {
    if (instance == nullptr) {
        instance = this;
    }
}

cDSFMovie::~cDSFMovie() {
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Karst::DirectX::Movie
