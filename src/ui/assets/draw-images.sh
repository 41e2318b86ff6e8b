#!/usr/bin/env bash
# Draws the packaged pictures under images/ with ImageMagick: the Vexo Vivor mark (a
# teal tile with a white "V" whose right arm ends in a coin), the onboarding
# illustrations and the "add photo" badge. Shapes only, no fonts, so the result does not
# depend on the machine. The pictures are committed; rerun this only to change them.
set -euo pipefail
cd "$(dirname "$0")/images"

teal='#39D2C0'; indigo='#4B39EF'; ink='#101213'; coral='#FF5963'; paper='#F1F4F8'

# The mark on a transparent square of side $1.
mark() {
    local s=$1 r=$(( $1 / 6 )) w=$(( $1 / 9 ))
    convert -size "${s}x${s}" xc:none \
        -fill "$teal" -draw "roundrectangle 0,0 $((s-1)),$((s-1)) $r,$r" \
        -stroke white -strokewidth "$w" -fill none \
        -draw "stroke-linecap round stroke-linejoin round polyline $((s*24/100)),$((s*28/100)) $((s*47/100)),$((s*74/100)) $((s*66/100)),$((s*38/100))" \
        -stroke none -fill white -draw "circle $((s*72/100)),$((s*30/100)) $((s*72/100)),$((s*19/100))" \
        -fill "$teal" -draw "circle $((s*72/100)),$((s*30/100)) $((s*72/100)),$((s*25/100))" \
        "$2"
}

mark 512 'Icon-512_(2).png'
mark 360 LogoV.png

# Wide logo: the mark followed by three bars of a rising chart.
convert -size 444x309 xc:none \
    \( 'LogoV.png' -resize 230x230 \) -geometry +10+40 -composite \
    -fill "$ink" -draw "roundrectangle 270,190 300,270 6,6" \
    -fill "$indigo" -draw "roundrectangle 320,140 350,270 6,6" \
    -fill "$teal" -draw "roundrectangle 370,80 400,270 6,6" \
    'logoGrande_(1).png'

# Onboarding illustrations: soft backgrounds with one simple scene each.
convert -size 480x640 gradient:"$teal"-"$indigo" \
    -fill 'rgba(255,255,255,0.9)' -draw "roundrectangle 80,160 400,480 24,24" \
    -fill "$teal" -draw "rectangle 130,380 170,440" -draw "rectangle 200,320 240,440" \
    -fill "$indigo" -draw "rectangle 270,260 310,440" -fill "$coral" -draw "rectangle 340,220 360,440" \
    -quality 85 sales1.jpeg
convert -size 480x640 gradient:"$paper"-"$teal" \
    -fill white -draw "roundrectangle 150,120 330,500 28,28" \
    -fill "$ink" -draw "roundrectangle 165,150 315,450 10,10" \
    -fill "$teal" -draw "roundrectangle 185,180 295,230 14,14" \
    -fill white -draw "roundrectangle 205,250 300,300 14,14" \
    -fill "$teal" -draw "roundrectangle 185,320 280,370 14,14" \
    -quality 85 sales2.jpeg
convert -size 480x640 gradient:"$indigo"-"$ink" \
    -fill "$teal" -draw "circle 240,300 240,170" \
    -fill white -draw "circle 240,300 240,210" \
    -fill "$teal" -draw "rectangle 225,240 255,360" -draw "rectangle 190,285 290,315" \
    -quality 85 sales3.jpeg
convert -size 480x640 gradient:"$coral"-"$paper" \
    -fill white -draw "roundrectangle 90,180 390,480 20,20" \
    -fill "$ink" -draw "rectangle 90,180 390,240" \
    -fill "$teal" -draw "circle 180,320 180,300" -draw "circle 240,320 240,300" \
    -fill "$indigo" -draw "circle 300,320 300,300" -draw "circle 180,400 180,380" \
    -quality 85 sales4.jpeg

# Transparent illustration: a chat bubble with a check mark.
convert -size 400x400 xc:none \
    -fill "$teal" -draw "roundrectangle 40,60 360,300 40,40" -draw "polygon 110,290 90,360 170,295" \
    -stroke white -strokewidth 28 -fill none \
    -draw "stroke-linecap round stroke-linejoin round polyline 130,180 185,235 280,130" \
    '9d2ca41e-697f-41c5-bbea-7ed99a27b3c3.png'

# "Add photo" badge: a teal plus sign on white.
convert -size 256x256 xc:white \
    -fill "$teal" -draw "circle 128,128 128,20" \
    -fill white -draw "rectangle 116,68 140,188" -draw "rectangle 68,116 188,140" \
    -quality 90 'pngtree-vector-add-icon-png-image_956621[2].jpg'
