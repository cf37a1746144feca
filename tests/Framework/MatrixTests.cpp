/*
 * Exercises a grid stored as columns of cells: resizing, checked access, iteration and reading
 * from JSON. Sample builds a grid whose values encode their own coordinates, and Enumerate
 * flattens iteration into (value, x, y) tuples, so one comparison covers values, positions and
 * order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "Matrix.h"
#include "Platform/AssetError.h"
#include "Platform/FieldReader.h"

using namespace Vorad;

namespace {

using Cells = std::vector<std::tuple<int, int, int>>; // value, x, y

Cells Enumerate(const Matrix<int>& m) {
    Cells out;
    for (const MatrixElement<int>& e : m) out.emplace_back(e.value, e.x, e.y);
    return out;
}

// 3 columns by 2 rows, cell (x, y) = 10 * x + y.
Matrix<int> Sample() {
    Matrix<int> m;
    m.Resize(3, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) m(x, y) = 10 * x + y;
    return m;
}

TEST(Matrix, EmptyMatrixHasNoHeightAndEnumeratesNothing) {
    Matrix<int> m;
    EXPECT_EQ(m.Width(), 0);
    EXPECT_EQ(m.Height(), 0);
    EXPECT_TRUE(Enumerate(m).empty());
    // Columns without cells enumerate nothing either.
    m.Resize(4, 0);
    EXPECT_EQ(m.Width(), 4);
    EXPECT_EQ(m.Height(), 0);
    EXPECT_TRUE(Enumerate(m).empty());
}

TEST(Matrix, EnumeratesRowByRow) {
    // x runs fastest: the whole of row 0 comes before row 1, although the cells are stored by
    // column.
    EXPECT_EQ(Enumerate(Sample()), (Cells{{0, 0, 0}, {10, 1, 0}, {20, 2, 0}, {1, 0, 1}, {11, 1, 1}, {21, 2, 1}}));
}

TEST(Matrix, ResizeKeepsCellsThatStayAndDefaultsNewOnes) {
    Matrix<int> m = Sample();
    m.Resize(4, 3);
    EXPECT_EQ(m.Width(), 4);
    EXPECT_EQ(m.Height(), 3);
    EXPECT_EQ(m(2, 1), 21);
    EXPECT_EQ(m(2, 2), 0);
    EXPECT_EQ(m(3, 0), 0);
    // An added column must get the full new height, not arrive empty.
    EXPECT_EQ(m.columns[3].Size(), 3);

    m.Resize(2, 1);
    // Going from 4 by 3 to 2 by 1 leaves only (0, 0) and (1, 0), with their old values.
    EXPECT_EQ(Enumerate(m), (Cells{{0, 0, 0}, {10, 1, 0}}));
    m.Resize(-1, -1);
    // A negative width ends up as zero instead of failing.
    EXPECT_EQ(m.Width(), 0);
}

TEST(Matrix, OutOfRangeCellsThrowInsteadOfReadingGarbage) {
    Matrix<int> m = Sample();
    EXPECT_THROW(m(3, 0), std::out_of_range);
    EXPECT_THROW(m(-1, 0), std::out_of_range);
    EXPECT_THROW(m.At(0, 2), std::out_of_range);
    // Columns check their index themselves, so going around the matrix operator is still checked.
    EXPECT_THROW(m.columns[0][-1], std::out_of_range);
    const Matrix<int>& cm = m;
    EXPECT_EQ(cm.At(1, 1), 11);
}

TEST(Matrix, RaggedColumnsSkipMissingCells) {
    Matrix<int> m = Sample();
    // Column 1 loses y = 1, so 11 drops out of the second row while 21 behind it is still visited.
    m.columns[1].Resize(1);
    EXPECT_EQ(Enumerate(m), (Cells{{0, 0, 0}, {10, 1, 0}, {20, 2, 0}, {1, 0, 1}, {21, 2, 1}}));
}

TEST(Matrix, WorksForBoolCells) {
    Matrix<bool> m;
    m.Resize(2, 2);
    m(1, 0) = true;
    int set = 0;
    for (const auto& e : m) set += e.value ? 1 : 0;
    EXPECT_EQ(set, 1);
    EXPECT_TRUE(m.At(1, 0));
}

TEST(Matrix, ReadsFromAssetsAndRejectsBrokenGrids) {
    Platform::ReadContext ctx{"Maps/Grid.json"};
    Matrix<int> m;
    Platform::JsonRead<Matrix<int>>::Read(
        nlohmann::json::parse(R"({"columns": [{"cells": [1, 2]}, {"cells": [3, 4]}]})"), m, ctx, "/grid");
    EXPECT_EQ(m.Width(), 2);
    EXPECT_EQ(m.Height(), 2);
    EXPECT_EQ(m(1, 0), 3);

    const char* broken[] = {
        R"({"columns": [{"cells": [1, 2]}, {"cells": [3]}]})", // ragged
        R"({"columns": [{"cels": [1]}]})",                     // typo
        R"({"columns": [{"cells": ["x"]}]})",                  // mistyped
        R"({"rows": []})",                                     // missing
    };
    for (const char* text : broken) {
        // A try block instead of EXPECT_THROW, because the file and path inside the error are
        // checked too.
        try {
            Platform::JsonRead<Matrix<int>>::Read(nlohmann::json::parse(text), m, ctx, "/grid");
            ADD_FAILURE() << "accepted " << text;
        } catch (const Platform::AssetError& e) {
            EXPECT_EQ(e.File(), "Maps/Grid.json");
            // rfind from position 0 can match only at the start, so this asks that the path begins
            // with the "/grid" passed to Read.
            EXPECT_EQ(e.JsonPath().rfind("/grid", 0), 0u) << e.what();
        }
    }
}

} // namespace
