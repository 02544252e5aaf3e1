/*
 * Checks the diagnostics, the lock and the pointer store against exact output and exact visiting
 * orders. Printed text is captured and compared whole, so a missing or extra report fails the
 * test. The store is tried on a small case worked out by hand, then on seeded random runs mirrored
 * in a std::set.
 */
#include "particles/engine/support/KZ_Mutex.h"
#include "tests/particles/engine/EngineTesting.h"

#include <cstring>
#include <random>
#include <set>

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(Diagnostics, ReportsTwiceAroundTheHookAndCutsLongMessages) {
    EXPECT_EQ(outputOf([] { zepError("A::b # %d", 7); }), "ZEP ERROR # A::b # 7\nZEP ERROR # A::b # 7\n");

    // A message keeps its first 8191 characters, and the prefix and line break come on top, so
    // 9000 characters lose 809.
    const std::string kept = "ZEP ERROR # " + std::string(8191, 'x') + "\n";
    EXPECT_EQ(outputOf([] { zepError("%s", std::string(9000, 'x').c_str()); }), kept + kept);

    zepOutputHook = [](int isFirst) { std::printf("<%d>", isFirst); };
    EXPECT_EQ(outputOf([] { zepTrace("t"); }), "<1>ZEP TRACE # t\n<0>ZEP TRACE # t\n");
    // The hook is global; left set, it would add its marks to the reports of later tests.
    zepOutputHook = nullptr;
}

TEST(Diagnostics, FatalReportsAndThrows) {
    // The exception is caught inside the callback, so outputOf still gets to return both texts.
    EXPECT_EQ(outputOf([] { EXPECT_THROW(zepFatal("%s", "x"), ZEP_FatalError); }),
              "ZEP FATAL # x --- INTENTIONAL SEGMENTATION FAULT !!"
              "ZEP FATAL ERROR # x --- INTENTIONAL SEGMENTATION FAULT !!");
}

TEST(Mutex, LocksRecursivelyAndReportsMisuse) {
    KZ_MutexAuto mutex;
    EXPECT_FALSE(mutex.init(true, true, false));
    EXPECT_FALSE(mutex.isInitialised());
    // Capturing starts after the refused init, so the text compared below comes from the failed
    // lock and the surplus unlock.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mutex.lock());

    EXPECT_TRUE(mutex.init(false, true, true));
    EXPECT_TRUE(mutex.lock() && mutex.lock() && mutex.unlock() && mutex.unlock());
    EXPECT_FALSE(mutex.unlock());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("KZ_Mutex::lock ") + std::strerror(EINVAL) + "KZ_Mutex::unlock " + std::strerror(EPERM));
}

TEST(PointerStore, APassFollowsChangesMadeDuringIt) {
    int cells[8];
    ZEP_PointerStoreSet<int> store;
    for (int index : {6, 1, 4, 2, 4})
        store.insert(cells + index);

    std::vector<long> visited;
    // The store starts as 1, 2, 4, 6, since the second 4 adds nothing. Cell 0 arrives behind the
    // cursor and is not visited, 7 arrives ahead and is, and 6 is gone before its turn.
    store.forEach([&](int* cell) {
        visited.push_back(cell - cells);
        if (cell == cells + 1)
            store.erase(cell);
        if (cell == cells + 2) {
            store.insert(cells + 0);
            store.insert(cells + 7);
            store.erase(cells + 6);
        }
        if (cell == cells + 4) {
            store.erase(cell); // The cursor goes back to 2, so 3 is ahead of it.
            store.insert(cells + 3);
        }
    });
    EXPECT_THAT(visited, ElementsAre(1, 2, 4, 3, 7));
    EXPECT_THAT(store, ElementsAre(cells + 0, cells + 2, cells + 3, cells + 7));
}

TEST(PointerStore, AgreesWithAnOrderedSetWhileBlocksSplitAndJoin) {
    std::vector<int> cells(5000);
    std::mt19937 random(1);
    ZEP_PointerStoreSet<int> store;
    std::set<int*> model;
    for (unsigned keptPercent : {90, 50, 10, 70, 0}) {
        for (int i = 0; i < 4000; ++i) {
            int* cell = &cells[random() % cells.size()];
            ASSERT_EQ(store.contains(cell), model.contains(cell));
            store.insert(cell);
            model.insert(cell);
        }
        auto expected = model.begin();
        // What a pass prepares must still be there, and not yet visited.
        const auto prepare = [&](int* cell) {
            ASSERT_TRUE(model.contains(cell));
            // Strictly less: a prepared cell lies beyond the one whose visit is due.
            ASSERT_TRUE(expected != model.end() && *expected < cell);
        };
        store.forEach(prepare, [&](int* cell) {
            ASSERT_TRUE(expected != model.end() && *expected == cell);
            if (int* other = &cells[random() % cells.size()]; other != cell) {
                store.erase(other);
                model.erase(other);
            }
            // Step on before the cell may be erased, because erasing it from the model invalidates
            // an iterator that points to it. Erasing another cell above leaves this iterator
            // valid.
            ++expected;
            if (random() % 100 >= keptPercent) {
                store.erase(cell);
                model.erase(cell);
                EXPECT_FALSE(store.contains(cell));
            }
        });
        EXPECT_TRUE(expected == model.end());
        EXPECT_THAT(store, ElementsAreArray(model));
        EXPECT_EQ(store.size(), model.size());
    }
}
