// Sorting a run's records into due, never practised and the rest, by the chance of recall.
#include "duewordorder.h"

#include <QSet>

#include <algorithm>

namespace {

struct RatedRecord
{
    double recall = 0;
    int recordNumber = 0;

    bool operator<(const RatedRecord &other) const
    {
        if (recall != other.recall)
            return recall < other.recall;
        return recordNumber < other.recordNumber;
    }
};

void appendByRecall(QList<int> &order, QList<RatedRecord> &rated)
{
    std::sort(rated.begin(), rated.end());
    for (const RatedRecord &record : std::as_const(rated))
        order.append(record.recordNumber);
}

// Fisher-Yates on the given generator, so that a seeded run shuffles the same way every time.
void shuffle(QList<int> &records, QRandomGenerator &random)
{
    for (qsizetype last = records.size() - 1; last > 0; --last)
        records.swapItemsAt(last, qsizetype(random.bounded(quint64(last) + 1)));
}

} // namespace

QList<int> dueWordOrder(const QList<DueCandidate> &records, const QDateTime &now,
                        const MemoryModel &model, bool sortedDraw, QRandomGenerator &random)
{
    QList<RatedRecord> due;
    QList<int> neverPractised;
    QList<RatedRecord> notYetDue;
    QSet<int> seen;
    seen.reserve(records.size());
    for (const DueCandidate &candidate : records) {
        if (candidate.recordNumber < 1 || seen.contains(candidate.recordNumber))
            continue;
        seen.insert(candidate.recordNumber);
        if (!candidate.memory) {
            neverPractised.append(candidate.recordNumber);
            continue;
        }
        const double recall = model.recallProbability(*candidate.memory, now);
        (recall < MemoryModel::desiredRetention ? due : notYetDue)
            .append({recall, candidate.recordNumber});
    }

    QList<int> order;
    order.reserve(seen.size());
    appendByRecall(order, due);
    // Sorted first, so that the shuffle does not depend on the order the history was read in.
    std::sort(neverPractised.begin(), neverPractised.end());
    if (!sortedDraw)
        shuffle(neverPractised, random);
    order.append(neverPractised);
    appendByRecall(order, notYetDue);
    return order;
}
