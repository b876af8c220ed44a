// The TOstrel chart as a Qt Designer custom widget: the widget box entry (group
// "Phase Chart"), the default object and size a new chart gets on a form, and the
// header a uic-generated form includes. Its Q_PROPERTYs appear in the property editor
// because Designer reads them from the widget itself.
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class TOstrelDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  explicit TOstrelDesignerPlugin(QObject* parent = nullptr);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface* core) override;
  QString domXml() const override;

 private:
  bool initialized_ = false;
};
