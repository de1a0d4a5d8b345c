#!/bin/bash
# Draws the button pictures of the worklist screens (PNG) with ImageMagick, plain shapes only.
# Usage: tools/make-worklist-pictures.sh
# Draws at 4x with edge-based 48-unit coordinates, then box-averages down to 48x48.
set -e
OUT="$(cd "$(dirname "$0")/.." && pwd)/resources/pictures/worklist"
GREY='#5A5A64'; NAVY='#1E326E'; GREEN='#289646'; RED='#BE2828'; BLUE='#286EC8'
AMBER='#DC961E'; DAMBER='#AA6E14'; WHITE='#FFFFFF'; WOOD='#F0D2A0'
# DX/DY (optional, in 48-units) shift one picture to centre it.
mk() { local name=$1; shift
  local A="affine 4,0,0,4,$(echo "-0.5 + 4 * ${DX:-0}" | bc),$(echo "-0.5 + 4 * ${DY:-0}" | bc)"
  convert -size 192x192 xc:none -draw "$A $*" -filter box -resize 48x48 -strip \
    -define png:exclude-chunks=date,time PNG32:"$OUT/$name"; }

DX=-2 DY=-1 mk Add.png "fill $GREY rectangle 7,4 31,40 fill $WHITE rectangle 10,7 28,37
  fill $NAVY rectangle 13,12 25,14 rectangle 13,18 25,20 rectangle 13,24 21,26
  fill $WHITE circle 33,33 33,45.5 fill $GREEN circle 33,33 33,44.5
  fill $WHITE rectangle 26,31 40,35 rectangle 31,26 35,40"

DX=-2 DY=2 mk Edit.png "fill $WOOD polygon 7,41 17.6,37.5 10.5,30.4
  fill $NAVY polygon 7,41 11.24,39.58 8.42,36.76
  fill $AMBER polygon 17.6,37.5 10.5,30.4 31.7,9.2 38.8,16.3
  fill $DAMBER polygon 17.6,37.5 14.07,33.93 35.28,12.72 38.8,16.3
  fill $GREY polygon 39.9,15.2 32.8,8.1 31.7,9.2 38.8,16.3
  fill $NAVY polygon 39.9,15.2 32.8,8.1 37.4,3.5 44.5,10.6"

mk Delete.png "fill $GREY rectangle 19,4 29,10 fill $WHITE rectangle 22,7 26,10
  fill $GREY roundrectangle 7,9 41,14 1.5,1.5 polygon 10,16 38,16 35.5,44 12.5,44
  fill $WHITE rectangle 16,20 18.5,40 rectangle 22.75,20 25.25,40 rectangle 29.5,20 32,40"

mk Update.png "fill none stroke $BLUE stroke-width 5 stroke-linejoin round
  path 'M 10.37 28.96 A 14.5 14.5 0 0 1 35.11 14.68' path 'M 37.63 19.04 A 14.5 14.5 0 0 1 12.89 33.32'
  stroke none fill $BLUE polygon 40.57,21.19 40.85,9.86 29.36,19.50
  polygon 7.43,26.81 7.15,38.14 18.64,28.50"

mk Close.png "fill none stroke $GREY stroke-width 3 roundrectangle 7.5,7.5 40.5,40.5 4,4
  stroke $RED stroke-width 5.5 line 16,16 32,32 line 32,16 16,32"

mk Save.png "fill $NAVY polygon 6,6 35,6 42,13 42,42 6,42
  fill $WHITE rectangle 14,6 33,17 fill $NAVY rectangle 27,8.5 31,14.5
  fill $WHITE rectangle 11,24 37,42
  fill $GREY rectangle 15,29 33,31 rectangle 15,34 33,36"

mk Import.png "fill $GREY rectangle 5,38 43,43 rectangle 5,26 10,43 rectangle 38,26 43,43
  fill $GREEN rectangle 20.5,4 27.5,21 polygon 11,19 37,19 24,34"

mk Print.png "fill $GREY rectangle 13,4 35,17 fill $WHITE rectangle 16,7 32,17
  fill $GREY roundrectangle 5,15 43,35 2.5,2.5
  fill $NAVY rectangle 11,25 37,28.5
  fill $GREEN circle 37.5,20 37.5,21.8
  fill $GREY rectangle 13,27 35,44 fill $WHITE rectangle 16,28.5 32,41
  fill $NAVY rectangle 19,32 29,34 rectangle 19,36.5 29,38.5"

D1() { echo "polyline 8.5,$(($1-3)) 11.5,$(($1-5)) 11.5,$(($1+5))"; }
D2() { local c=$1; echo "polyline 7,$((c-3)) 9,$((c-5)) 12,$((c-5)) 14,$((c-3)) 14,$((c-1)) 7,$((c+5)) 14.5,$((c+5))"; }
D3() { local c=$1; echo "polyline 7,$((c-5)) 14,$((c-5)) 10,$((c-1)) 11.5,$((c-1)) 14,$((c+1)) 14,$((c+3)) 11.5,$((c+5)) 7,$((c+5))"; }
mk AutoNumber.png "fill none stroke $NAVY stroke-width 2.75 stroke-linejoin round stroke-linecap round
  $(D1 11) $(D2 24) $(D3 37)
  stroke none fill $GREY rectangle 19,9 43,13 rectangle 19,22 43,26 rectangle 19,35 43,39"

mk Eject.png "fill $NAVY polygon 24,6 43,28 5,28 rectangle 5,33 43,41"

mk Up.png "fill $NAVY polygon 24,4 43,24 31.5,24 31.5,44 16.5,44 16.5,24 5,24"
mk Down.png "fill $NAVY polygon 24,44 43,24 31.5,24 31.5,4 16.5,4 16.5,24 5,24"
mk Previous.png "fill $NAVY polygon 4,24 24,43 24,31.5 44,31.5 44,16.5 24,16.5 24,5"
mk Next.png "fill $NAVY polygon 44,24 24,43 24,31.5 4,31.5 4,16.5 24,16.5 24,5"

mk Patient.png "fill $NAVY circle 24,14.5 24,5 path 'M 7,44 L 7,39 A 17 14 0 0 1 41,39 L 41,44 Z'"

DX=-2 mk Control.png "fill $BLUE path 'M 13,20 L 13,35.5 A 4 4 0 0 0 21,35.5 L 21,20 Z'
  fill none stroke $GREY stroke-width 3 stroke-linejoin round path 'M 11.5,7 L 11.5,35.5 A 5.5 5.5 0 0 0 22.5,35.5 L 22.5,7'
  stroke none fill $GREY roundrectangle 7.5,4 26.5,8.5 1.5,1.5
  fill none stroke-linejoin round stroke $WHITE stroke-width 10 polyline 24,32 30,38 42,23
  stroke $GREEN stroke-width 5.5 polyline 24,32 30,38 42,23"

mk Adjustor.png "fill none stroke $GREY stroke-width 3 line 12,5 12,43 line 24,5 24,43 line 36,5 36,43
  stroke none fill $NAVY roundrectangle 6.5,26 17.5,33 1.5,1.5 roundrectangle 18.5,11 29.5,18 1.5,1.5
  roundrectangle 30.5,30 41.5,37 1.5,1.5"

mk Verifier.png "fill $NAVY path 'M 24,4 L 41,10 L 41,22 C 41,33 33,40 24,44 C 15,40 7,33 7,22 L 7,10 Z'
  fill none stroke $WHITE stroke-width 4.5 stroke-linejoin round polyline 15,24 21.5,30.5 33,17"

mk DisplayWorklist.png "fill $GREY rectangle 5,7 43,41 fill $WHITE rectangle 8,10 40,38
  fill $NAVY rectangle 8,10 40,17
  fill $GREY rectangle 8,23 40,25 rectangle 8,30.5 40,32.5 rectangle 17,17 19,38"

mk Search.png "fill none stroke $NAVY stroke-width 4.5 circle 20,20 30.75,20
  stroke-width 7 stroke-linecap round line 29.5,29.5 40.5,40.5"

convert -size 1x40 xc:none -strip -define png:exclude-chunks=date,time PNG32:"$OUT/row.png"
