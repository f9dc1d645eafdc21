/*
 * Carries the text of a Matlab function and puts it on disk where the folder lacks it.
 * VcWignerFolder does this on each call, so the folder can be deleted while the program runs and
 * comes back at the next call. A vcWigner.m that exists is never overwritten, which also means
 * that a change to the text here does not reach folders already holding one.
 */
#include "identification/VcWigner.h"

#include "platform/files/SettingsFolder.h"

#include <fstream>

namespace {

// The lag window shrinks near both ends so that k - lags and k + lags stay inside the click: for n
// = 8 and k = 3, m = min(2, 5, 3) = 2. Negative lags wrap to the end of the column, as the
// transform expects: lags -2 and -1 go to rows 7 and 8. The two factors lie twice the lag apart,
// hence the frequency step of sr / (2 n).
constexpr std::string_view kFunction = R"m(function vcWigner (clickWave, sr)
  % vcWigner (clickWave, sr)
  % Draws the Wigner-Ville distribution of each channel of one click.
  % clickWave holds the channels as rows (the raw samples), sr is the sample
  % rate in Hz. Time runs across in ms, frequency up in kHz.
  % VelmoraClick writes this file when the folder has none: a vcWigner.m of
  % your own in its place is used instead.
  fig = findobj (0, 'type', 'figure', 'tag', 'vcWigner');
  if (isempty (fig))
    fig = figure ('tag', 'vcWigner', 'name', 'Wigner-Ville plot', 'numbertitle', 'off');
  else
    figure (fig(1));
  end
  clf;
  channels = size (clickWave, 1);
  n = size (clickWave, 2);
  t = (0:n-1) * 1000 / sr;
  f = (0:n-1) * sr / (2 * n) / 1000;
  for ch = 1:channels
    subplot (channels, 1, ch);
    if (n < 2)
      title (sprintf ('Channel %d: no samples', ch));
      continue;
    end
    imagesc (t, f, wignerVille (clickWave(ch, :)));
    axis xy;
    colorbar;
    ylabel ('Frequency (kHz)');
    title (sprintf ('Channel %d', ch));
  end
  % The channels share the time axis, named once below them.
  xlabel ('Time (ms)');
  drawnow;
end

function w = wignerVille (x)
  % The distribution of one channel: a column per sample, a row per
  % frequency step of sr / (2 n).
  x = double (x(:));
  x = x - mean (x);
  n = numel (x);
  % The analytic signal, so that negative frequencies add no cross terms.
  h = zeros (n, 1);
  h(1) = 1;
  h(2:ceil (n / 2)) = 2;
  if (mod (n, 2) == 0)
    h(n / 2 + 1) = 1;
  end
  z = ifft (fft (x) .* h);
  r = zeros (n, n);
  for k = 1:n
    m = min ([k - 1, n - k, ceil(n / 2) - 1]);
    lags = -m:m;
    r(mod (lags, n) + 1, k) = z(k + lags) .* conj (z(k - lags));
  end
  w = real (fft (r));
end
)m";

} // namespace

std::string_view VcWignerFunction()
{
    return kFunction;
}

std::filesystem::path VcWignerFolder()
{
    const std::filesystem::path folder = plat::settingsFolder() / "MatCode" / "VCWigner";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Also false when the check itself fails, in which case the write is attempted.
    if (!std::filesystem::exists(folder / "vcWigner.m", error)) {
        std::ofstream out(folder / "vcWigner.m", std::ios::binary);
        out << kFunction;
    }
    return folder;
}
