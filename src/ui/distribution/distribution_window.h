#pragma once
// The distribution window (度数分布): for one subject of the class sheet,
// the frequency table by class and its histogram; each subject keeps the
// classes set for it until another table comes in. The chart's menu (right
// click, or the menu key) saves it as a picture (Ctrl+S) or copies it (Ctrl+C).

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "app/distribution_command.h"

class QAreaSeries;
class QChart;
class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineSeries;
class QTableWidget;
class QValueAxis;

namespace vorlent {

struct SheetResults;

class DistributionWindow : public QWidget {
    Q_OBJECT

public:
    DistributionWindow();

    // Offers the subjects of `results` (nullptr: none), which must outlive
    // the window or the next call; keeps the chosen subject when it is still there.
    void SetResults(const SheetResults* results);
    // Chooses the subject by its name; false when there is none of that name.
    bool ChooseSubject(const QString& name);

    // The table shown, for the chosen subject and range.
    const FrequencyTable& Table() const { return distribution_.table.figures; }

    // "国語の度数分布", or "度数分布" without a subject: names the saved
    // documents and the file the save dialog proposes.
    QString ImageTitle() const;
    // Writes the chart to path in the format of its suffix (.png at twice the
    // screen's pixel density, .svg, .pdf), replacing a file only once the new
    // one is complete. Returns the error's text, empty on success.
    QString ExportImage(const QString& path);
    // The class table as tab-separated text with its header and its 合計
    // row, as Ctrl+C on the table copies it.
    QString TableText() const;

private:
    // Named after their members (objectName), for the window tests.
    struct Controls {
        QComboBox* subjectBox;
        QDoubleSpinBox* startBox;
        QDoubleSpinBox* widthBox;
        QDoubleSpinBox* endBox;
        QTableWidget* classTable;
        QLabel* outsideLabel;
        QChartView* chartView;
    };

    void Update();
    // The chosen subject's classes into the range boxes: those set for it, or its default.
    void ShowRangeOfSubject();
    void KeepRangeOfSubject();
    void DrawHistogram();
    // The class axis's tick interval: as many bounds labelled as fit its width.
    void LabelClassBounds();
    const DistributionSubject* ChosenSubject() const;
    std::vector<Extended> ChosenValues() const;
    DistributionRange RangeInBoxes() const;

    Controls ui_{};
    const SheetResults* results_ = nullptr;
    std::vector<DistributionSubject> subjects_;
    std::map<std::string, DistributionRange> chosenRanges_;  // by subject, as the user set them
    DistributionResult distribution_;
    QChart* chart_;
    QLineSeries* outline_;  // the bars' outline: up, across and down each class
    QAreaSeries* bars_;
    QLineSeries* countLabels_;  // a point over each bar, labelled with its count
    QValueAxis* classAxis_;
    QValueAxis* countAxis_;
};

}  // namespace vorlent
