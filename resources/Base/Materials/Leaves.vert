#version 330

// Four waves run over the ground plane; each bends the vertices by its own
// distortion vector and brightens or darkens them a little as it passes.

uniform mat4 worldViewProj;
uniform mat4 world;
// Component i of each vector belongs to wave i.
uniform vec4 waveDistortx;
uniform vec4 waveDistorty;
uniform vec4 waveDistortz;
uniform vec4 waveDirx;
uniform vec4 waveDiry;
uniform vec4 waveSpeed;
uniform vec4 lightingWaveScale;
// x: scale, y: bias of the brightness.
uniform vec4 lightingScaleBias;
uniform vec4 colourFactor;
uniform float time;

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;
out vec4 colour;

void main()
{
    vec4 worldPosition = world * vertex;
    vec4 phase = worldPosition.x * waveDirx + worldPosition.y * waveDiry + time * waveSpeed;
    vec4 wave = sin(phase * 6.2831853);
    vec3 bend = vec3(dot(wave, waveDistortx), dot(wave, waveDistorty), dot(wave, waveDistortz));
    gl_Position = worldViewProj * vec4(vertex.xyz + bend, 1.0);

    float ripple = dot(wave, lightingWaveScale);
    float brightness = ripple * lightingScaleBias.x + lightingScaleBias.y;
    colour = vec4(colourFactor.rgb * brightness, colourFactor.a);
    texCoord = uv0;
}
