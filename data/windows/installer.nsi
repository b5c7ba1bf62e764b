; Velmo's Windows installer (Debian's nsis; scripts/windows passes VERSION, SOURCE, the unpacked
; program folder, ICON and OUTFILE). It copies the folder into Program Files, adds the Start
; menu entry, ties design files (.v61) to the program with its icon, and leaves an uninstaller
; that takes all of it away again.
; A 64-bit installer, like the program (and wine64 runs it without a 32-bit wine).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define APP "Velmo"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "Software\${APP}" "InstallDir"
RequestExecutionLevel admin

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "Velmo"
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\velmo.exe" "" "$INSTDIR\velmo.exe" 0

  ; Design files open with Velmo and show its icon.
  WriteRegStr HKLM "Software\Classes\.v61" "" "Velmo.Design"
  WriteRegStr HKLM "Software\Classes\Velmo.Design" "" "Макет печати Velmo"
  WriteRegStr HKLM "Software\Classes\Velmo.Design\DefaultIcon" "" '"$INSTDIR\velmo.exe",0'
  WriteRegStr HKLM "Software\Classes\Velmo.Design\shell\open\command" "" \
    '"$INSTDIR\velmo.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "Software\${APP}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\velmo.exe",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\${APP}.lnk"
  ; The association goes only while it is still ours.
  ReadRegStr $0 HKLM "Software\Classes\.v61" ""
  StrCmp $0 "Velmo.Design" 0 +2
    DeleteRegKey HKLM "Software\Classes\.v61"
  DeleteRegKey HKLM "Software\Classes\Velmo.Design"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${APP}"
  ; Only what the installer put there: files the user saved in the folder stay.
  Delete "$INSTDIR\velmo.exe"
  Delete "$INSTDIR\velmo-cli.exe"
  Delete "$INSTDIR\qt.conf"
  Delete "$INSTDIR\COPYING.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir /r "$INSTDIR\assets"
  RMDir /r "$INSTDIR\fonts"
  RMDir /r "$INSTDIR\licenses"
  RMDir /r "$INSTDIR\translations"
  RMDir "$INSTDIR"
SectionEnd
