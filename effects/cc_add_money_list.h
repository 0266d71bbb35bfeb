#pragma once
// The pool of 30 floating money markers (CCGameWorld::m_addMoneyList).
#include "effects/cc_add_money.h"
#include "effects/cc_pooled_list.h"

class CCAddMoneyList final : public CCPooledList<CCAddMoney> {
public:
    static constexpr int kPoolSize = 30;

    // Every marker starts with the set of amount index 0, which must exist.
    explicit CCAddMoneyList(CCGameWorld* world);

    // Starts a marker of one of the amounts 3, 5, 10, 20, 50 or 80 at (x, y).
    // Other amounts have no picture and show nothing; with every marker in
    // flight the request is dropped.
    void Add(int amount, float x, float y);
    void Update(float dt) override;
    void Draw() override;
    // Ends every marker; the next Update returns them to the pool.
    void Clear();
};
