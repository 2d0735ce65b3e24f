; The Windows installer: corvale.exe per machine in Program Files\Corvale,
; an optional all-users Startup shortcut, an Apps & features entry, and an
; uninstaller that takes all of it away again.
;   makensis -DVERSION=1.0.0 -DSTAGE=DIR -DICON=FILE -DOUTFILE=FILE corvale.nsi
; STAGE holds corvale.exe, LICENSE.txt and README.txt.

!macro REQUIRE name
  !ifndef ${name}
    !error "give ${name} with -D${name}=..."
  !endif
!macroend
!insertmacro REQUIRE VERSION
!insertmacro REQUIRE STAGE
!insertmacro REQUIRE ICON
!insertmacro REQUIRE OUTFILE

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include x64.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvale"
!define SHORTCUT "$SMSTARTUP\Corvale.lnk"

Name "Corvale"
OutFile "${OUTFILE}"
; Per machine: a per-user folder would put the user's name into the path,
; and corvale.exe reads its path for settings words.
InstallDir "$PROGRAMFILES64\Corvale"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestSupportedOS all
BrandingText "Corvale ${VERSION}"
AutoCloseWindow true

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Corvale"
VIAddVersionKey /LANG=1033 "CompanyName" "The Corvale authors"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) The Corvale authors, MIT licence"
VIAddVersionKey /LANG=1033 "FileDescription" "Corvale ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

Var StartAtLogon
Var StartAtLogonBox

Page custom ChoicePage ChoicePageLeave
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Ends every running corvale.exe: the close request (taskkill without /f)
; every quarter second, and force once one still runs after about 5 s.
; taskkill answers 128 once it finds no copy. Gives up after about 10 s.
!macro DEFINE_STOP_RUNNING_COPY prefix
Function ${prefix}StopRunningCopy
  Push $0
  Push $1
  StrCpy $1 0
  ${Do}
    ${If} $1 == 20
      nsExec::Exec '"$SYSDIR\taskkill.exe" /f /im corvale.exe'
      Pop $0
    ${EndIf}
    nsExec::Exec '"$SYSDIR\taskkill.exe" /im corvale.exe'
    Pop $0
    ${If} $0 == 128
    ${OrIf} $1 >= 40
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
    Sleep 250
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_STOP_RUNNING_COPY ""
!insertmacro DEFINE_STOP_RUNNING_COPY "un."

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Corvale needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
  ; Ticked, unless an earlier install is there without the shortcut: a
  ; user who removed it keeps it removed.
  StrCpy $StartAtLogon ${BST_CHECKED}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIfNot} ${FileExists} "${SHORTCUT}"
    StrCpy $StartAtLogon ${BST_UNCHECKED}
  ${EndIf}
FunctionEnd

Function ChoicePage
  !insertmacro MUI_HEADER_TEXT "Corvale ${VERSION}" "Carries the mouse cursor across the edges and corners of your monitors."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 36u "Corvale goes into $INSTDIR and starts when you click Install. It has no window and no icon: you will see nothing, only a cursor that no longer sticks where monitors meet."
  Pop $0
  ${NSD_CreateCheckbox} 0 42u 100% 12u "&Start Corvale at log-on"
  Pop $StartAtLogonBox
  ${NSD_SetState} $StartAtLogonBox $StartAtLogon
  ${NSD_CreateLabel} 12u 58u -12u 48u 'This puts a shortcut named Corvale in the Startup folder of all users. Its settings are words after the program in the shortcut$\'s Target box (its arguments), such as corners or lag 250:$\r$\n"$INSTDIR\corvale.exe" corners lag 250'
  Pop $0
  ${NSD_CreateLabel} 0 112u 100% 24u "Corvale is free software under the MIT licence (LICENSE.txt in its folder). Apps && features removes it."
  Pop $0
  nsDialogs::Show
FunctionEnd

Function ChoicePageLeave
  ${NSD_GetState} $StartAtLogonBox $StartAtLogon
FunctionEnd

Section "Corvale"
  SetRegView 64
  SetShellVarContext all
  ; A running copy holds corvale.exe open: end it before replacing it.
  Call StopRunningCopy
  SetOutPath "$INSTDIR"
  File "${STAGE}\corvale.exe"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Corvale"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Corvale authors"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\corvale.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" 256

  ; An existing shortcut stays as it is: it may carry the user's words.
  ${If} $StartAtLogon == ${BST_CHECKED}
    ${IfNot} ${FileExists} "${SHORTCUT}"
      CreateShortCut "${SHORTCUT}" "$INSTDIR\corvale.exe" "" "$INSTDIR\corvale.exe" 0
    ${EndIf}
    ; Started through the shortcut, so it runs with the words it will
    ; have at the next log-on.
    ExecShell "" "${SHORTCUT}"
  ${Else}
    Delete "${SHORTCUT}"
    Exec '"$INSTDIR\corvale.exe"'
  ${EndIf}
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Call un.StopRunningCopy
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\corvale.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; Only if empty: nothing the user put there is removed.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
