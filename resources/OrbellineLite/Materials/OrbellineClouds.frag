#version 330

// The clouds: the cloud map tinted, faded by the zoom's alpha factor and lit
// by the day-night lighting once the lighting effect has written its
// constants (a terminator clarity of 0, the default, leaves them unlit).

uniform sampler2D cloudMap;
uniform vec4 tintColor;
uniform float alphaFactor;
uniform vec4 v4AmbientColor;
uniform vec4 v4DayAmbientColor;
uniform float fTerminatorOffset;
uniform float fTerminatorClarity;
uniform vec4 v4FogColor;

in vec2 cloudCoord;
in vec3 worldNormal;
in vec3 sunDirection;
in float fogAmount;

out vec4 fragColour;

void main()
{
    vec4 cloud = texture(cloudMap, cloudCoord) * tintColor;
    if (fTerminatorClarity > 0.0)
    {
        float facing = dot(normalize(worldNormal), normalize(sunDirection));
        float day = clamp(0.5 + (facing + fTerminatorOffset) * fTerminatorClarity * 2.0, 0.0, 1.0);
        cloud.rgb *= mix(v4AmbientColor.rgb * 0.3, v4DayAmbientColor.rgb, day);
    }
    cloud.rgb = mix(cloud.rgb, v4FogColor.rgb, fogAmount);
    fragColour = vec4(cloud.rgb, cloud.a * alphaFactor);
}
