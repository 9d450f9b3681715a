// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// GSL's matrices, vectors and workspaces owned as unique pointers, freed however a fit ends.

#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_vector.h>

#include <memory>

namespace velmarin {

template <class T, void (*Free)(T*)> struct TGslFree
{
    void operator()(T* p) const { Free(p); }
};
using TGslMatrix = std::unique_ptr<gsl_matrix, TGslFree<gsl_matrix, gsl_matrix_free>>;
using TGslVector = std::unique_ptr<gsl_vector, TGslFree<gsl_vector, gsl_vector_free>>;
using TGslLinearWorkspace =
    std::unique_ptr<gsl_multifit_linear_workspace,
                    TGslFree<gsl_multifit_linear_workspace, gsl_multifit_linear_free>>;

} // namespace velmarin
