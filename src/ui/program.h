#pragma once
// Start-up: the application's title and fonts, and its four windows.

#include <memory>

class QApplication;

namespace vorlent {

class Dialogs;
class TForm1;
class TForm2;
class TForm3;
class TForm4;

// Sets the application title and registers the font substitutes. Call once,
// right after the QApplication is made and before any window is created.
void PrepareApplication(QApplication& app);

// The four windows, created hidden in the order Form1, Form2, Form3, Form4,
// and kept until the program ends. Form1 is centred as it is created.
class Program {
public:
    explicit Program(Dialogs& dialogs);
    ~Program();

    TForm1& Form1() { return *form1_; }
    TForm2& Form2() { return *form2_; }
    TForm3& Form3() { return *form3_; }
    TForm4& Form4() { return *form4_; }

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
};

}  // namespace vorlent
