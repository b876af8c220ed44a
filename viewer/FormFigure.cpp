// The main window's figure: its two charts, upper over lower as the window stacks them,
// and what they show, read from the form as it stands.
#include "chart/Ostrel.h"
#include "viewer/FigureExport.h"
#include "viewer/SeriesView.h"
#include "viewer/Unit1.h"

namespace {

QString Celsius(double temperature) { return TemperatureText(temperature) + QStringLiteral(" °C"); }

}  // namespace

TFigure FormFigure(TForm1& form) {
  TFigureInfo info;
  info.Title = form.Ostrel1->Title();
  info.Unit = form.Ostrel1->Caption();
  const TTemperatureChoice& choice = form.Choice();
  // A single data set names no shown temperature of its own (its title may).
  if (choice.IsSeries()) info.Temperature = Celsius(choice.Temperatures.at(static_cast<std::size_t>(choice.Shown)));
  if (form.CheckBox3->Checked())
    info.Reference = choice.IsSeries() ? Celsius(choice.Temperatures.at(static_cast<std::size_t>(choice.Reference)))
                                       : Celsius(form.DataSet().ReferenceTemperature);
  // The program and its version, as the window names them.
  info.Creator = form.windowTitle();
  return FigureOf(&form, {form.Ostrel1, form.Ostrel2}, info);
}

void SaveFigureWithDialog(TForm1* form, const QString& baseName, const std::function<bool(const QString&)>& saveWindow,
                          const std::function<void(const QString&)>& report) {
  SaveFigureWithDialog(form, FormFigure(*form), baseName, saveWindow, report);
}

void AddPrintAction(TForm1* form) {
  AddPrintAction(form, [form] { return FormFigure(*form); });
}
