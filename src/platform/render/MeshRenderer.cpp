/*
 * Indexes the name table by enum value, so their orders must match.
 */
#include "platform/render/MeshRenderer.h"

namespace fr {

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) { return EnumNames<PrimitiveMesh>::names[size_t(mesh)]; }

}  // namespace fr
