# Sent into the running program by the start-up benchmark: describes what
# the program shows once its window is mapped, so that the tkinter yardstick
# (tkinter_yardstick.py) can build the same widgets the way a Python program
# would. The answer is a Tcl list of records, each a flat list of keys and
# values with the key "kind" first. Commands, variables and bindings of the
# program are left out: they live in C++.

namespace eval ::bench_tree {}

# The options of a configure answer whose value differs from the default,
# without those that name the program's own commands or variables.
proc ::bench_tree::changed {answer} {
    set out {}
    foreach spec $answer {
        if {[llength $spec] != 5} continue
        lassign $spec name - - default value
        if {$value eq $default} continue
        if {[string match *command $name] || $name in {-textvariable -variable -class}} continue
        if {[string match *::tralvo* $value]} continue
        lappend out $name $value
    }
    return $out
}

proc ::bench_tree::widgets {w} {
    set records {}
    foreach child [winfo children $w] {
        # Tk's own clone of the menu bar.
        if {[string first # $child] >= 0} continue
        set class [winfo class $child]
        set options [::bench_tree::changed [$child configure]]
        lappend records [list kind widget class $class path $child options $options]
        lappend records {*}[::bench_tree::widgets $child]
    }
    return $records
}

# Canvas items, table columns and rows, and menu entries, of `w` and the
# windows below it.
proc ::bench_tree::content {w} {
    set records {}
    switch -- [winfo class $w] {
        Canvas {
            foreach item [$w find all] {
                lappend records [list kind item canvas $w type [$w type $item] \
                    coords [$w coords $item] \
                    options [::bench_tree::changed [$w itemconfigure $item]]]
            }
        }
        Treeview {
            set columns {}
            foreach column [list #0 {*}[$w cget -columns]] {
                lappend columns [list $column [$w heading $column -text] \
                    [$w column $column -width] [$w column $column -anchor] \
                    [$w column $column -stretch] [$w column $column -minwidth]]
            }
            set rows {}
            foreach row [$w children {}] {
                lappend rows [list $row [$w item $row -text] [$w item $row -values]]
            }
            lappend records [list kind tree path $w columns $columns rows $rows \
                selection [$w selection]]
        }
        Menu {
            set entries {}
            set last [$w index end]
            if {$last ne "none"} {
                for {set i 0} {$i <= $last} {incr i} {
                    set type [$w type $i]
                    if {$type eq "tearoff"} continue
                    lappend entries [list $type [::bench_tree::changed [$w entryconfigure $i]]]
                }
            }
            lappend records [list kind menu path $w entries $entries]
        }
    }
    foreach child [winfo children $w] {
        if {[string first # $child] >= 0} continue
        lappend records {*}[::bench_tree::content $child]
    }
    return $records
}

# The geometry managers, master by master in the order of their slaves.
proc ::bench_tree::managers {w} {
    set records {}
    foreach slave [pack slaves $w] {
        lappend records [list kind pack path $slave info [pack info $slave]]
    }
    foreach slave [lreverse [grid slaves $w]] {
        lappend records [list kind grid path $slave info [grid info $slave]]
    }
    lassign [grid size $w] columns rows
    for {set i 0} {$i < $columns} {incr i} {
        lappend records [list kind gridcolumn path $w index $i info [grid columnconfigure $w $i]]
    }
    for {set i 0} {$i < $rows} {incr i} {
        lappend records [list kind gridrow path $w index $i info [grid rowconfigure $w $i]]
    }
    foreach slave [place slaves $w] {
        lappend records [list kind place path $slave info [place info $slave]]
    }
    if {![pack propagate $w]} { lappend records [list kind nopackpropagate path $w] }
    if {![grid propagate $w]} { lappend records [list kind nogridpropagate path $w] }
    foreach child [winfo children $w] {
        if {[string first # $child] >= 0} continue
        lappend records {*}[::bench_tree::managers $child]
    }
    return $records
}

# Every ttk style a widget names or whose class it is, and those the
# program's theme sets for widgets of other pages.
proc ::bench_tree::styles {} {
    set names {. TFrame Surface.TFrame Toolbar.TFrame Sidebar.TFrame StatusBar.TFrame TLabel
        Surface.TLabel Title.TLabel Subtitle.TLabel Muted.TLabel Card.TLabel CardMuted.TLabel
        Status.TLabel TLabelframe TLabelframe.Label TSeparator Treeview Treeview.Heading TEntry
        TCombobox TCheckbutton TRadiobutton TNotebook TNotebook.Tab TScrollbar TPanedwindow}
    set records [list [list kind theme name [ttk::style theme use]]]
    foreach name [lsort -unique $names] {
        lappend records [list kind style name $name configure [ttk::style configure $name] \
            map [ttk::style map $name]]
    }
    return $records
}

proc ::bench_tree::images {} {
    set records {}
    foreach image [image names] {
        if {[image type $image] ne "photo" || [string match ::tk::* $image]} continue
        set width [image width $image]
        set height [image height $image]
        set data [expr {$width && $height ? [binary encode base64 [$image data -format png]] : ""}]
        lappend records [list kind image name $image width $width height $height data $data]
    }
    return $records
}

proc ::bench_tree::describe {} {
    set records [::bench_tree::styles]
    lappend records {*}[::bench_tree::images]
    lappend records [list kind root title [wm title .] geometry [wm geometry .] \
        minsize [wm minsize .] options [::bench_tree::changed [. configure]]]
    lappend records {*}[::bench_tree::widgets .]
    lappend records {*}[::bench_tree::content .]
    lappend records {*}[::bench_tree::managers .]
    return $records
}
