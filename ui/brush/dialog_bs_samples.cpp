/*
 * Holds the built-in brush scripts as raw string literals and hands them out by kind number. Each
 * script defines main for one point of the stroke, and the statements outside its functions run
 * once when the script is loaded, before main can be called. The last three samples use those
 * statements to set the globals that carry the previous mark's position from call to call.
 */
#include "ui/brush/dialog_bs.h"

// The texts the editor's sample menu and first start put into the editor.

namespace {

const char* const bsDefaultScript = R"(function main( x, y, p )

  bs_pixel_set( x,y, 0, 0, 0, 255 )
  return 1
end
)";

const char* const bsSampleSimple = R"(function main( x, y, p )

  local red = math.random() * 255
  local green = math.random() * 255
  local blue = math.random() * 255
  
  local w = bs_width_max()
  bs_ellipse( x, y, w, w, 0, red,green,blue, 255 )
  return 1
end

math.randomseed( bs_count() )
)";

// A point is skipped while it is closer than half of both widths together: with lastW 20 and w 10,
// marks need a distance of 15 or more. Calls that return 0 leave the last* globals alone, so the
// distance grows from the last mark drawn.
const char* const bsSampleInterval = R"(function main( x, y, p )

  bs_pixel_set( x,y, 255,0,0, 255 )

  local w = bs_width()
  if w < 1 then
    w = 1
  end

  if not firstDraw then
    local distance = bs_distance( lastDrawX - x, lastDrawY - y )
    if distance < w/2 + lastW/2 then
      return 0
    end
  end

  local red, green, blue = bs_fore()
  local alpha = bs_opacity() * 255
  bs_ellipse( x, y, w, w, 0, red, green, blue, alpha )

  lastDrawX = x
  lastDrawY = y
  lastW = w
  firstDraw = false

  return 1
end

lastDrawX = 0
lastDrawY = 0
lastW = 0
firstDraw = true
)";

const char* const bsSampleTriangle = R"(function main( x, y, p )

  local w = bs_width()
  if w < 5 then
    w = 5
  end

  if not firstDraw then
    local distance = bs_distance( lastDrawX - x, lastDrawY - y )
    if distance < w then
      return 0
    end
  end

  local dx,dy = bs_dir()
  local nx,ny = bs_normal()

  bs_polygon( x + nx * w/3, y + ny * w/3 )
  bs_polygon( x - nx * w/3, y - ny * w/3 )
  bs_polygon( x + dx * w, y + dy * w )

  local r,g,b = bs_fore()
  bs_fill( r,g,b, 255 )

  lastDrawX = x
  lastDrawY = y
  firstDraw = false

  return 1
end

lastDrawX = 0
lastDrawY = 0
firstDraw = true
)";

// The later width tests override the earlier: width 12 gives a step of 3, width 40 gives 4 and
// width 140 gives 10.
const char* const bsSamplePen = R"(function default_size()
  return 12, 0.1
end

function param1()
  n = "Opacity by Pressure"
  if bs_lang() == "ja" then
    n = "筆圧透明度"
  end
  return n, 0, 1, 0
end

function main( x, y, p )

  if firstDraw then
    firstDrawX = x
    firstDrawY = y
  end

  local w = bs_width()
  if w < 0.25 then
    w = 0.25
  end

  local updateDist = w / 4
  if w > 20 then
    updateDist = w/10
  end
  if w > 100 then
    updateDist = w/14
  end

  if not firstDraw then
    local distance = bs_distance( lastDrawX - x, lastDrawY - y )
    if distance < updateDist then
      return 0
    end
  end

  local a = bs_opacity() * 255
  if bs_param1() == 1 then
    a = p * a
  end

  bs_ellipse( x, y, w,w, 0, r,g,b, a )

  lastDrawX = x
  lastDrawY = y
  firstDraw = false

  return 1
end

bs_setmode( 1 )
lastDrawX = 0
lastDrawY = 0
firstDraw = true
)";

} // namespace

QString DialogBS::sampleText(int kind)
{
    static const char* const samples[sampleCount] = {bsSampleSimple, bsSampleInterval, bsSampleTriangle, bsSamplePen};
    if (kind == defaultScript)
        return QString::fromUtf8(bsDefaultScript);
    // The index must be checked before the array is read. The default script's 999 lies outside
    // this range, so it is answered above.
    if (kind < 0 || kind >= sampleCount)
        return QString();
    // The pen sample contains Japanese text, so the bytes must be decoded as UTF-8.
    return QString::fromUtf8(samples[kind]);
}
