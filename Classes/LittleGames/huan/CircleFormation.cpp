/*
 * Holds the hand-placed ring groups as a constant table and serves them by shape number. The first
 * call to get converts each table row through makeFormation, turning one-based ring numbers into
 * vector indices, and keeps the results for the rest of the run. Later calls search that list, so
 * callers share the same read-only objects.
 */
#include "LittleGames/huan/CircleFormation.h"

namespace {

// Linked rings touch or overlap by at most a few points; unlinked ones stay 33 points apart.
// Links are written one-based, as the rings are numbered below, and converted on first use.
struct Table {
    int shape;
    // The order matters: links and unpopulated refer to rings by their place in this list.
    std::vector<CircleFormation::Ring> rings;
    std::vector<std::pair<int, int>> links;
    int unpopulated;  // one-based; 0 for none
};

// Rows may fork and join again. In shape 1, ring 2 leads to both 3 and 8, and the two branches
// meet at 11 before the last ring, 12. Inserting a ring anywhere but at the end shifts the numbers
// after it, so the row's links and its unpopulated entry must be renumbered too.
const Table kTables[] = {
    {1,
     {{0, {0.0f, 0.0f}},
      {0, {0.0f, 217.0f}},
      {3, {257.49f, 317.66f}},
      {2, {572.49f, 308.48f}},
      {1, {761.78f, 510.42f}},
      {2, {737.49f, 786.67f}},
      {2, {544.5f, 1011.0f}},
      {2, {-130.51f, 434.65f}},
      {4, {-204.53f, 762.29f}},
      {1, {35.76f, 972.5f}},
      {3, {266.67f, 1161.83f}},
      {0, {280.94f, 1437.67f}}},
     {{1, 2}, {2, 3}, {2, 8}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 11}, {8, 9}, {9, 10}, {10, 11}, {11, 12}},
     0},
    {2,
     {{1, {0.0f, 0.0f}},
      {4, {41.66f, 316.33f}},
      {2, {369.66f, 384.16f}},
      {0, {542.81f, 571.66f}},
      {1, {587.32f, 805.84f}},
      {0, {365.18f, 889.88f}},
      {3, {90.66f, 859.17f}},
      {2, {-176.01f, 692.49f}},
      {0, {-387.68f, 550.83f}},
      {2, {-566.01f, 733.56f}},
      {3, {-705.01f, 1016.31f}},
      {1, {-787.68f, 1302.5f}}},
     {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 12}},
     0},
    {3,
     {{2, {0.0f, 0.0f}},
      {0, {0.0f, 258.25f}},
      {4, {267.0f, 390.99f}},
      {2, {575.0f, 529.99f}},
      {3, {872.84f, 418.99f}},
      {4, {1146.16f, 649.7f}},
      {1, {1009.05f, 938.33f}},
      {4, {811.0f, 1189.12f}},
      {0, {549.42f, 1331.0f}},
      {2, {8.0f, 608.99f}},
      {0, {-246.42f, 573.75f}},
      {1, {-389.41f, 766.42f}},
      {4, {-241.09f, 1051.25f}},
      {2, {7.92f, 1278.75f}},
      {3, {288.74f, 1425.83f}},
      {1, {492.05f, 1647.48f}}},
     {{1, 2}, {2, 3}, {3, 4}, {3, 10}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 15}, {10, 11},
      {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}},
     0},
    {4,
     {{3, {0.0f, 0.0f}},
      {4, {-124.36f, 334.15f}},
      {0, {168.33f, 289.64f}},
      {2, {407.98f, 377.65f}},
      {2, {660.49f, 531.07f}},
      {4, {546.04f, 846.47f}},
      {1, {62.19f, 592.85f}},
      {4, {171.99f, 892.33f}},
      {1, {-441.37f, 374.65f}},
      {4, {-469.88f, 691.81f}},
      {3, {-183.86f, 901.81f}},
      {4, {90.99f, 1260.5f}}},
     {{1, 2}, {2, 3}, {2, 7}, {2, 9}, {3, 4}, {4, 5}, {5, 6}, {6, 8}, {7, 8}, {9, 10}, {10, 11},
      {11, 8}, {8, 12}},
     0},
    // The flower: six petals round a small centre ring placed for the largest step, which the
    // petals' growth pickups grow until the hero can reach it. The centre gets no items.
    {5,
     {{4, {0.0f, 0.0f}},
      {2, {165.0f, 292.99f}},
      {2, {400.0f, 472.99f}},
      {2, {294.0f, 750.0f}},
      {2, {-165.0f, 292.99f}},
      {2, {-400.0f, 472.99f}},
      {2, {-294.0f, 750.0f}},
      {0, {0.0f, 584.99f}},
      {2, {0.0f, 922.0f}},
      {0, {0.0f, 1176.56f}}},
     {{1, 2}, {1, 5}, {2, 8}, {2, 3}, {3, 4}, {4, 8}, {5, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}},
     8},
};

CircleFormation makeFormation(const Table& table)
{
    CircleFormation formation;
    formation.shape = table.shape;
    formation.rings = table.rings;
    // The link {1, 2} becomes {0, 1}, which indexes rings directly.
    for (const auto& link : table.links)
        formation.links.emplace_back(link.first - 1, link.second - 1);
    // The same shift turns 0, meaning none, into -1, and the flower's 8 into index 7.
    formation.unpopulated = table.unpopulated - 1;
    return formation;
}

} // namespace

const CircleFormation* CircleFormation::get(int shape)
{
    // Built once and not changed afterwards, so the pointers returned below stay valid; adding to
    // this vector later could move its elements and leave callers with dangling pointers.
    static const std::vector<CircleFormation> formations = [] {
        std::vector<CircleFormation> all;
        for (const Table& table : kTables)
            all.push_back(makeFormation(table));
        return all;
    }();
    // Matches on the stored shape number, not the row's position, so the rows can be reordered
    // freely.
    for (const CircleFormation& formation : formations)
        if (formation.shape == shape)
            return &formation;
    return nullptr;
}
