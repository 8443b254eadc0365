/*
 * Checks the linked list that holds the game's objects, using a small listed type whose
 * constructor appends it and whose destructor lowers the count and logs its id. The tests compare
 * three views of one list: the ids met on a walk from the head, the stored count, and the log of
 * destructions. List and log are globals shared by the tests, so the fixture empties both before
 * each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/entity_list.h"

namespace {

// A listed kind of its own: appends itself, lowers the count when destroyed
// and notes its destruction, as the game's kinds do.
struct Node;
// Declared ahead of Node's body because Node's constructor and destructor use the list.
EntityList<Node> nodes;
std::vector<int> destroyed;

struct Node {
    int id;
    Node* next = nullptr;
    explicit Node(int i) : id(i) { nodes.append(this); }
    // Lowers the count but does not unlink, so a node still in the list has to go through remove()
    // or clear(); a bare delete would leave its predecessor pointing at freed memory.
    ~Node() {
        --nodes.count;
        destroyed.push_back(id);
    }
};

std::vector<int> ids() {
    std::vector<int> out;
    for (Node* n = nodes.head; n; n = n->next) out.push_back(n->id);
    return out;
}

std::vector<Node*> makeNodes(int n) {
    std::vector<Node*> made;
    for (int i = 0; i < n; ++i) made.push_back(new Node(i));
    return made;
}

class EntityListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // clear() may run destructors, which write to the log, so the log is emptied last. The
        // count is set by hand so that a test starts from 0 whatever the one before left in it.
        nodes.clear();
        nodes.count = 0;
        destroyed.clear();
    }
    void TearDown() override { nodes.clear(); }
};

}  // namespace

TEST_F(EntityListTest, AppendKeepsCreationOrder) {
    nodes.count = 7;  // whatever an empty list held, the first append sets 1
    Node* first = new Node(0);
    EXPECT_EQ(nodes.head, first);
    EXPECT_EQ(nodes.count, 1);
    EXPECT_EQ(first->next, nullptr);
    new Node(1);
    Node* third = new Node(2);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(nodes.count, 3);
    EXPECT_EQ(nodes.last(), third);
    EXPECT_EQ(nodes.predecessorOf(third)->id, 1);
}

TEST_F(EntityListTest, RemoveTable) {
    struct Case {
        const char* name;
        int size, removed;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"the only object", 1, 0, {}},
        {"the head", 3, 0, {1, 2}},
        {"the middle", 3, 1, {0, 2}},
        {"the tail", 3, 2, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clear() that ended the previous case logged its survivors.
        destroyed.clear();
        std::vector<Node*> made = makeNodes(c.size);
        nodes.remove(made[c.removed]);
        EXPECT_EQ(ids(), c.left);
        EXPECT_EQ(nodes.count, c.size - 1);
        EXPECT_EQ(destroyed, std::vector<int>{c.removed});
        if (c.left.empty()) {
            EXPECT_EQ(nodes.head, nullptr);
        } else {
            EXPECT_EQ(nodes.last()->next, nullptr);
        }
        nodes.clear();
    }
}

TEST_F(EntityListTest, UnlinkChangesNeitherCountNorNext) {
    std::vector<Node*> made = makeNodes(3);
    nodes.unlink(made[1]);
    EXPECT_EQ(ids(), (std::vector<int>{0, 2}));
    EXPECT_EQ(nodes.count, 3);
    EXPECT_EQ(made[1]->next, made[2]);
    EXPECT_TRUE(destroyed.empty());
    // Once unlinked, the node is out of clear()'s reach, so the test deletes it; that also brings
    // the count down to 2, the number still linked.
    delete made[1];
}

TEST_F(EntityListTest, WalkThatRemovesEveryVisitedObjectVisitsEachOnce) {
    makeNodes(4);
    std::vector<int> visited;
    for (Node* n = nodes.head; n;) {
        // remove() destroys n, so its successor is read first.
        Node* next = n->next;
        visited.push_back(n->id);
        nodes.remove(n);
        n = next;
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(destroyed, visited);
    EXPECT_EQ(nodes.head, nullptr);
    EXPECT_EQ(nodes.count, 0);
}

TEST_F(EntityListTest, WalkThatRemovesSomeKeepsTheRestInOrder) {
    makeNodes(5);
    for (Node* n = nodes.head; n;) {
        Node* next = n->next;
        if (n->id % 2 == 0) nodes.remove(n);
        n = next;
    }
    EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
    EXPECT_EQ(nodes.count, 2);
    // The walk removed 0, 2 and 4, thus both head and tail; a new node must land behind 3, the new
    // tail.
    new Node(9);
    EXPECT_EQ(ids(), (std::vector<int>{1, 3, 9}));
}

TEST_F(EntityListTest, ClearDestroysEverythingHeadFirst) {
    nodes.clear();
    EXPECT_EQ(nodes.head, nullptr);
    EXPECT_EQ(nodes.count, 0);
    EXPECT_TRUE(destroyed.empty());

    makeNodes(3);
    nodes.clear();
    EXPECT_EQ(nodes.head, nullptr);
    EXPECT_EQ(nodes.count, 0);
    EXPECT_EQ(destroyed, (std::vector<int>{0, 1, 2}));
}
