// The number boxes of both programs' settings dialogs: a typed number below the least value is
// raised to it, and the user is told so at once.
#include "numberbox.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

class TestNumberBox : public QObject
{
    Q_OBJECT

private slots:
    void aNumberBelowTheLeastIsTold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key"); // the key that ends the typing
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("notice");
        QTest::addRow("4 and Tab")
            << "4" << int(Qt::Key_Tab) << 5 << "Det minsta talet här är 5, så 4 blev 5.";
        QTest::addRow("0 and Enter")
            << "0" << int(Qt::Key_Return) << 5 << "Det minsta talet här är 5, så 0 blev 5.";
        QTest::addRow("the least itself") << "5" << int(Qt::Key_Tab) << 5 << "";
        QTest::addRow("within the range") << "42" << int(Qt::Key_Return) << 42 << "";
    }

    void aNumberBelowTheLeastIsTold()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(QString, notice);
        QWidget dialog;
        auto *layout = new QVBoxLayout(&dialog);
        QSpinBox *box = newNumberBox(5, 999, &dialog);
        auto *next = new QLineEdit(&dialog);
        layout->addWidget(box);
        layout->addWidget(next);
        box->setValue(10);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(box->value(), value);
        auto *numberBox = qobject_cast<NumberBox *>(box);
        QVERIFY(numberBox);
        QCOMPARE(numberBox->noticeText(), notice);

        // The line goes as soon as the box is typed in again, and with its dialog.
        if (!notice.isEmpty()) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("7"));
            QCOMPARE(numberBox->noticeText(), QString());
            QTest::keyClicks(box, QStringLiteral("\b3"));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(numberBox->noticeText(),
                     QStringLiteral("Det minsta talet här är 5, så 3 blev 5."));
            dialog.hide();
            QCOMPARE(numberBox->noticeText(), QString());
        }
    }
};

QTEST_MAIN(TestNumberBox)
#include "tst_numberbox.moc"
